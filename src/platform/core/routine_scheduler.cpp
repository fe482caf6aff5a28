#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"

namespace boxer {

RoutineScheduler* RoutineScheduler::current_ = nullptr;

RoutineScheduler::RoutineScheduler() {
  hot_.reserve(1024);
  cold_.reserve(1024);
  hot_.emplace_back();  // slot 0 is the null handle
  cold_.emplace_back();
  frameWaits_.reserve(1024);
  frameRun_.reserve(1024);
}

RoutineScheduler::~RoutineScheduler() {
  for (size_t i = 1; i < hot_.size(); ++i)
    if (hot_[i].handle) hot_[i].handle.destroy();
}

Component* RoutineScheduler::Owner(const Cold& c) const {
  return static_cast<Component*>(ObjectTable::Current().Get(c.owner));
}

void RoutineScheduler::SetClock(double scaledNow, double realNow, uint64_t /*frame*/) {
  scaledNow_ = scaledNow;
  realNow_ = realNow;
  frameMark_ = frameWaits_.size();
  frameStartSeq_ = seq_;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
  if (!routine.valid()) return {};
  uint32_t index;
  if (freeHead_) {
    index = freeHead_;
    freeHead_ = cold_[index].nextFree;
  } else {
    index = static_cast<uint32_t>(hot_.size());
    hot_.emplace_back();
    cold_.emplace_back();
  }
  Hot& h = hot_[index];
  Cold& c = cold_[index];
  h.handle = routine.Release();
  h.handle.promise().slot = index;
  h.handle.promise().generation = h.generation;
  c.owner = owner.id();
  c.name = name;
  c.ownerPrev = 0;
  c.ownerNext = owner.routineHead_;
  if (owner.routineHead_) cold_[owner.routineHead_].ownerPrev = index;
  owner.routineHead_ = index;
  ++live_;
  RoutineHandle handle{index, h.generation};
  Resume(index);
  return handle;
}

inline void RoutineScheduler::Resume(uint32_t index) {
  Routine::Handle handle = hot_[index].handle;
  // Deeper nesting than this means routines starting routines without end.
  assert(depth_ < kMaxNesting);
  running_[depth_++] = {index, false};
  handle.resume();
  const bool stop = running_[--depth_].stop;
  if (handle.done() || stop) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
  Routine::Handle handle = hot_[index].handle;
  if (auto err = handle.promise().error) {
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
      Debug::LogError("routine failed");
    }
  }
  Free(index);
}

void RoutineScheduler::Free(uint32_t index) {
  Hot& h = hot_[index];
  Cold& c = cold_[index];
  if (Component* owner = Owner(c)) {
    if (owner->routineHead_ == index) owner->routineHead_ = c.ownerNext;
  }
  if (c.ownerPrev) cold_[c.ownerPrev].ownerNext = c.ownerNext;
  if (c.ownerNext) cold_[c.ownerNext].ownerPrev = c.ownerPrev;
  Routine::Handle handle = h.handle;
  h.handle = {};
  c.owner = {};
  c.name = {};
  ++h.generation;
  if (h.generation == 0) h.generation = 1;
  c.nextFree = freeHead_;
  freeHead_ = index;
  --live_;
  if (handle) handle.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  for (size_t i = 0; i < depth_; ++i)
    if (running_[i].slot == handle.slot) {
      running_[i].stop = true;  // destroyed once it suspends
      return;
    }
  Free(handle.slot);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle.slot != 0 && handle.slot < hot_.size() && Live(handle.slot, handle.generation);
}

void RoutineScheduler::StopAll(Component& owner) {
  uint32_t i = owner.routineHead_;
  while (i) {
    uint32_t next = cold_[i].ownerNext;
    Stop({i, hot_[i].generation});
    i = next;
  }
}

void RoutineScheduler::StopNamed(Component& owner, std::string_view name) {
  uint32_t i = owner.routineHead_;
  while (i) {
    uint32_t next = cold_[i].ownerNext;
    if (!cold_[i].name.empty() && cold_[i].name == name) Stop({i, hot_[i].generation});
    i = next;
  }
}

void RoutineScheduler::RunWheel(TimerWheel& wheel, double now) {
  wheel.Run(now, frameStartSeq_, [this](const TimerWheel::Entry& e) {
    if (Live(e.slot, e.generation)) Resume(e.slot);
  });
}

void RoutineScheduler::Run(double scaledNow, double realNow, uint64_t /*frame*/) {
  scaledNow_ = scaledNow;
  realNow_ = realNow;
  if (!frameWaits_.empty()) {
    // Waits made before this frame run now; those made since (by routines
    // started this frame) and during the run wait for the next frame.
    frameRun_.swap(frameWaits_);
    frameWaits_.assign(frameRun_.begin() + static_cast<std::ptrdiff_t>(frameMark_),
                       frameRun_.end());
    const size_t n = frameMark_;
    for (size_t i = 0; i < n; ++i) {
      const FrameEntry e = frameRun_[i];
      if (Live(e.slot, e.generation)) Resume(e.slot);
    }
    frameRun_.clear();
  }
  // Waits made during this run (seq at or past startSeq) wait for the next frame too.
  if (scaled_.MaybeDue(scaledNow)) RunWheel(scaled_, scaledNow);
  if (real_.MaybeDue(realNow)) RunWheel(real_, realNow);
  frameMark_ = 0;
}

}  // namespace boxer

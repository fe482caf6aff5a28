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
  generations_.reserve(1024);
  cold_.reserve(1024);
  generations_.push_back(1);  // slot 0 is the null handle
  cold_.emplace_back();
  frameWaits_.reserve(1024);
  frameRun_.reserve(1024);
}

RoutineScheduler::~RoutineScheduler() {
  for (size_t i = 1; i < cold_.size(); ++i)
    if (cold_[i].handle) cold_[i].handle.destroy();
}

Component* RoutineScheduler::Owner(const Cold& c) const {
  return static_cast<Component*>(ObjectTable::Current().Get(c.owner));
}

void RoutineScheduler::SetClock(double scaledNow, double realNow, uint64_t /*frame*/) {
  scaledNow_ = scaledNow;
  realNow_ = realNow;
  frameMark_ = frameWaits_.size();
  scaled_.MarkFrame();
  real_.MarkFrame();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
  if (!routine.valid()) return {};
  uint32_t index;
  if (freeHead_) {
    index = freeHead_;
    freeHead_ = cold_[index].nextFree;
  } else {
    index = static_cast<uint32_t>(cold_.size());
    generations_.push_back(1);
    cold_.emplace_back();
  }
  Cold& c = cold_[index];
  c.handle = routine.Release();
  c.owner = owner.id();
  c.name = name;
  c.ownerPrev = 0;
  c.ownerNext = owner.routineHead_;
  if (owner.routineHead_) cold_[owner.routineHead_].ownerPrev = index;
  owner.routineHead_ = index;
  ++live_;
  const RoutineHandle handle{index, generations_[index]};
  const FrameEntry first{c.handle, index, handle.generation};
  Step<Routine::Wait::kFrame>(first);
  return handle;
}

void RoutineScheduler::Finish(uint32_t index) {
  Routine::Handle handle = cold_[index].handle;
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
  Cold& c = cold_[index];
  if (Component* owner = Owner(c)) {
    if (owner->routineHead_ == index) owner->routineHead_ = c.ownerNext;
  }
  if (c.ownerPrev) cold_[c.ownerPrev].ownerNext = c.ownerNext;
  if (c.ownerNext) cold_[c.ownerNext].ownerPrev = c.ownerPrev;
  Routine::Handle handle = c.handle;
  c.handle = {};
  c.owner = {};
  c.name = {};
  uint32_t& generation = generations_[index];
  if (++generation == 0) generation = 1;
  c.nextFree = freeHead_;
  freeHead_ = index;
  --live_;
  if (handle) handle.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Routine::promise_type& p = cold_[handle.slot].handle.promise();
  if (p.wait == Routine::Wait::kRunning) {
    // It is on the stack (it stops itself, or a routine it started stops it):
    // it is destroyed once it suspends.
    if (!p.stop) {
      p.stop = true;
      ++stopsPending_;
    }
    return;
  }
  Free(handle.slot);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle.slot != 0 && handle.slot < cold_.size() && cold_[handle.slot].handle &&
         Live(handle.slot, handle.generation);
}

void RoutineScheduler::StopAll(Component& owner) {
  uint32_t i = owner.routineHead_;
  while (i) {
    uint32_t next = cold_[i].ownerNext;
    Stop({i, generations_[i]});
    i = next;
  }
}

void RoutineScheduler::StopNamed(Component& owner, std::string_view name) {
  uint32_t i = owner.routineHead_;
  while (i) {
    uint32_t next = cold_[i].ownerNext;
    if (!cold_[i].name.empty() && cold_[i].name == name) Stop({i, generations_[i]});
    i = next;
  }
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
    const FrameEntry* e = frameRun_.data();
    const FrameEntry* const end = e + frameMark_;
    for (; e != end; ++e)
      if (Live(e->slot, e->generation)) Step<Routine::Wait::kFrame>(*e);
    frameRun_.clear();
  }
  // Inlined into the wheels' loops, so each resume keeps the loop's registers.
  auto end = [this](const TimerWheel::Entry& e) __attribute__((always_inline)) {
    if (Live(e.slot, e.generation)) Step<Routine::Wait::kScaled>(e);
  };
  auto endReal = [this](const TimerWheel::Entry& e) __attribute__((always_inline)) {
    if (Live(e.slot, e.generation)) Step<Routine::Wait::kReal>(e);
  };
  if (scaled_.MaybeDue(scaledNow)) scaled_.Run(scaledNow, end);
  if (real_.MaybeDue(realNow)) real_.Run(realNow, endReal);
  frameMark_ = 0;
}

}  // namespace boxer

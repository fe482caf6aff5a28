#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/frame_pool.h"

namespace boxer {

RoutineScheduler* RoutineScheduler::current_ = nullptr;

RoutineScheduler::RoutineScheduler() {
  FramePool::Reserve(kFrameReserveBytes);
  generations_.reserve(1024);
  cold_.reserve(1024);
  generations_.push_back(1);  // slot 0 is the null handle
  cold_.emplace_back();
  frameWaits_.reserve(1024);
  frameScratch_.reserve(1024);
  frameLate_.reserve(64);
  scaled_.SetAttention(&attention_);
  real_.SetAttention(&attention_);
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
  const FiledWait first{c.handle, index, handle.generation};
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
  c.stopAsked = false;
  uint32_t& generation = generations_[index];
  if (++generation == 0) generation = 1;
  c.nextFree = freeHead_;
  freeHead_ = index;
  --live_;
  if (handle) handle.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Cold& c = cold_[handle.slot];
  const Routine::Wait wait = c.handle.promise().wait();
  if (wait == Routine::Wait::kRunning) {
    // It is on the stack (it stops itself, or a routine it started stops it):
    // it is destroyed once it suspends.
    if (!c.stopAsked) {
      c.stopAsked = true;
      ++attention_;
    }
    return;
  }
  assert(wait >= Routine::Wait::kFrame && wait <= Routine::Wait::kReal);
  ++stale_[ListOf(wait)];  // its filed wait stays behind, to be skipped
  ++staleEvents_;
  ++attention_;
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

void RoutineScheduler::AddLate(const FrameEntry& e) {
  frameLate_.push_back({e, kUnplaced});
  ++attention_;
}

void RoutineScheduler::PlaceLate(size_t at) {
  for (auto it = frameLate_.rbegin(); it != frameLate_.rend() && it->at == kUnplaced; ++it) {
    it->at = at;
    --attention_;
  }
}

void RoutineScheduler::RunFrameWaits() {
  // Waits made before this frame run now; those made since (by routines
  // started this frame) and during the run wait for the next frame, in the
  // order they were made. Nested starts go to frameLate_, so that the list
  // does not move while it runs, and take their place once the step that
  // made them returns.
  const size_t n = frameMark_;
  FrameEntry* const base = frameWaits_.data();
  FrameEntry* const end = base + n;
  FrameEntry* kept = base;
  FrameEntry* e = base;
  size_t& stale = stale_[ListOf(Routine::Wait::kFrame)];
  auto keep = [&](const Routine::promise_type&) __attribute__((always_inline)) {
    *kept++ = *e;
  };
  auto attend = [&] {
    PlaceLate(static_cast<size_t>(kept - base));
    SeenStale();
  };
  frameRunning_ = true;
  if (!stale) {
    // While every routine waits for the next frame again and nothing else
    // happens, the list stays as it is: nothing to check, nothing to copy.
    for (; e != end; ++e) {
      Routine::promise_type& p = Resume(e->handle);
      if (attention_ || p.next != Routine::Next(Routine::Wait::kFrame)) [[unlikely]]
        break;
    }
    kept = e;
    if (e != end) {  // the step of *e has more to do than that
      AfterStep<Routine::Wait::kFrame>(*e, e->handle.promise(), keep, attend);
      ++e;
    }
  }
  for (; e != end; ++e) {
    if (stale && !Live(e->slot, e->generation)) [[unlikely]] {
      --stale;
      continue;
    }
    Step<Routine::Wait::kFrame>(*e, keep, attend);
  }
  frameRunning_ = false;
  frameMark_ = 0;
  const size_t keptCount = static_cast<size_t>(kept - base);
  PlaceLate(keptCount);  // made while a routine ended
  // The list is now: waits made again [0, kept), spent ones [kept, n), waits
  // made this frame before the run [n, end). Those made before the run go first.
  const auto begin = frameWaits_.begin();
  const auto made = static_cast<std::ptrdiff_t>(frameWaits_.size() - n);
  if (frameLate_.empty()) {
    if (keptCount != n)
      frameWaits_.erase(begin + static_cast<std::ptrdiff_t>(keptCount),
                        begin + static_cast<std::ptrdiff_t>(n));
    if (made)
      std::rotate(frameWaits_.begin(), frameWaits_.begin() + static_cast<std::ptrdiff_t>(keptCount),
                  frameWaits_.end());
    return;
  }
  frameScratch_.assign(begin + static_cast<std::ptrdiff_t>(n), frameWaits_.end());
  size_t k = 0;
  for (const LateEntry& late : frameLate_) {
    for (; k < late.at; ++k) frameScratch_.push_back(base[k]);
    frameScratch_.push_back(late.entry);
  }
  for (; k < keptCount; ++k) frameScratch_.push_back(base[k]);
  frameLate_.clear();
  frameWaits_.swap(frameScratch_);
}

template <Routine::Wait kWait>
void RoutineScheduler::RunWheel(TimerWheel& wheel, double now) {
  // Inlined into the wheel's loops, so each resume keeps the loop's registers.
  struct Ends {
    RoutineScheduler& s;
    size_t& stale;
    [[gnu::always_inline]] void End(const TimerWheel::Entry& e) {
      if (stale && !s.Live(e.wait.slot, e.wait.generation)) [[unlikely]] {
        --stale;
        return;
      }
      s.Step<kWait>(
          e.wait, [&](const Routine::promise_type& p) { s.File<kWait>(e.wait, p); },
          [this] { s.SeenStale(); });
    }
    bool MayCarry() const { return stale == 0; }
    [[gnu::always_inline]] bool Again(const TimerWheel::Entry& e, uint32_t seconds) {
      const Routine::promise_type& p = Resume(e.wait.handle);
      const uint64_t again = static_cast<uint64_t>(kWait) | uint64_t{seconds} << 32;
      return (s.attention_ == 0) & (p.next == again);
    }
    [[gnu::always_inline]] void After(const TimerWheel::Entry& e) {
      s.AfterStep<kWait>(
          e.wait, e.wait.handle.promise(),
          [&](const Routine::promise_type& p) { s.File<kWait>(e.wait, p); },
          [this] { s.SeenStale(); });
    }
  };
  Ends ends{*this, stale_[ListOf(kWait)]};
  wheel.Run(now, ends);
}

void RoutineScheduler::Run(double scaledNow, double realNow, uint64_t /*frame*/) {
  // The wheels remember where the last wait made at their clock went; a clock
  // moved since the frame began makes them forget it.
  if (scaledNow != scaledNow_) scaled_.ClockMoved();
  if (realNow != realNow_) real_.ClockMoved();
  scaledNow_ = scaledNow;
  realNow_ = realNow;
  if (frameMark_ > 0) RunFrameWaits();
  if (scaled_.MaybeDue(scaledNow)) RunWheel<Routine::Wait::kScaled>(scaled_, scaledNow);
  if (real_.MaybeDue(realNow)) RunWheel<Routine::Wait::kReal>(real_, realNow);
  frameMark_ = 0;
}

}  // namespace boxer

#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"

namespace boxer {

RoutineScheduler::RoutineScheduler() {
  slots_.reserve(1024);
  slots_.emplace_back();
  for (auto* v : {&scaled_, &real_, &frameWaits_, &frameRun_, &deferred_}) v->reserve(1024);
}

RoutineScheduler::~RoutineScheduler() {
  for (size_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].handle) slots_[i].handle.destroy();
}

Component* RoutineScheduler::Owner(const Slot& s) const {
  return static_cast<Component*>(ObjectTable::Current().Get(s.owner));
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
  if (!routine.valid()) return {};
  uint32_t index;
  if (freeHead_) {
    index = freeHead_;
    freeHead_ = slots_[index].nextFree;
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = routine.Release();
  s.handle.promise().slot = index;
  s.owner = owner.id();
  s.name = name;
  s.running = false;
  s.stopRequested = false;
  s.ownerPrev = 0;
  s.ownerNext = owner.routineHead_;
  if (owner.routineHead_) slots_[owner.routineHead_].ownerPrev = index;
  owner.routineHead_ = index;
  ++live_;
  RoutineHandle h{index, s.generation};
  Resume(index);
  return h;
}

void RoutineScheduler::Resume(uint32_t index) {
  Slot* s = &slots_[index];
  s->running = true;
  s->handle.resume();
  s = &slots_[index];  // the routine may have started others and grown the table
  s->running = false;
  if (s->handle.done() || s->stopRequested) {
    if (auto err = s->handle.promise().error) {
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
}

void RoutineScheduler::Free(uint32_t index) {
  Slot& s = slots_[index];
  if (Component* owner = Owner(s)) {
    if (owner->routineHead_ == index) owner->routineHead_ = s.ownerNext;
  }
  if (s.ownerPrev) slots_[s.ownerPrev].ownerNext = s.ownerNext;
  if (s.ownerNext) slots_[s.ownerNext].ownerPrev = s.ownerPrev;
  Routine::Handle h = s.handle;
  s.handle = {};
  s.owner = {};
  s.name = {};
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  s.nextFree = freeHead_;
  freeHead_ = index;
  --live_;
  if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& s = slots_[handle.slot];
  if (s.running) {
    s.stopRequested = true;  // destroyed once it suspends
    return;
  }
  Free(handle.slot);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle.slot != 0 && handle.slot < slots_.size() &&
         slots_[handle.slot].generation == handle.generation && slots_[handle.slot].handle;
}

void RoutineScheduler::StopAll(Component& owner) {
  uint32_t i = owner.routineHead_;
  while (i) {
    uint32_t next = slots_[i].ownerNext;
    Stop({i, slots_[i].generation});
    i = next;
  }
}

void RoutineScheduler::StopNamed(Component& owner, std::string_view name) {
  uint32_t i = owner.routineHead_;
  while (i) {
    uint32_t next = slots_[i].ownerNext;
    if (!slots_[i].name.empty() && slots_[i].name == name) Stop({i, slots_[i].generation});
    i = next;
  }
}

void RoutineScheduler::Push(std::vector<Entry>& heap, double wake, uint32_t slot) {
  heap.push_back({wake, seq_++, frame_, slot, slots_[slot].generation});
  std::push_heap(heap.begin(), heap.end(), Later{});
}

void RoutineScheduler::WaitScaled(uint32_t slot, float seconds) {
  assert(slot != 0 && "a routine must be started with StartCoroutine");
  Push(scaled_, scaledNow_ + static_cast<double>(seconds), slot);
}

void RoutineScheduler::WaitReal(uint32_t slot, float seconds) {
  assert(slot != 0 && "a routine must be started with StartCoroutine");
  Push(real_, realNow_ + static_cast<double>(seconds), slot);
}

void RoutineScheduler::WaitFrame(uint32_t slot) {
  assert(slot != 0 && "a routine must be started with StartCoroutine");
  frameWaits_.push_back({0, seq_++, frame_, slot, slots_[slot].generation});
}

void RoutineScheduler::RunHeap(std::vector<Entry>& heap, double now, uint64_t startSeq) {
  deferred_.clear();
  while (!heap.empty()) {
    const Entry& top = heap.front();
    if (top.wake > now || top.seq >= startSeq) break;
    Entry e = top;
    std::pop_heap(heap.begin(), heap.end(), Later{});
    heap.pop_back();
    if (slots_[e.slot].generation != e.generation || !slots_[e.slot].handle) continue;
    if (e.frame == frame_) {
      deferred_.push_back(e);  // one step per frame: it already ran this frame
      continue;
    }
    Resume(e.slot);
  }
  for (const Entry& e : deferred_) {
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), Later{});
  }
}

void RoutineScheduler::Run(double scaledNow, double realNow, uint64_t frame) {
  SetClock(scaledNow, realNow, frame);
  uint64_t startSeq = seq_;
  frameRun_.swap(frameWaits_);
  frameWaits_.clear();
  for (const Entry& e : frameRun_) {
    if (slots_[e.slot].generation != e.generation || !slots_[e.slot].handle) continue;
    if (e.frame == frame_) {
      frameWaits_.push_back(e);
      continue;
    }
    Resume(e.slot);
  }
  frameRun_.clear();
  RunHeap(scaled_, scaledNow, startSeq);
  RunHeap(real_, realNow, startSeq);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  Engine::Current().routines().WaitScaled(h.promise().slot, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  Engine::Current().routines().WaitReal(h.promise().slot, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
  Engine::Current().routines().WaitFrame(h.promise().slot);
}

}  // namespace boxer

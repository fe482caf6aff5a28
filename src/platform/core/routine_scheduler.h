#pragma once
#include <cassert>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/object_id.h"
#include "platform/core/routine.h"
#include "platform/core/timer_wheel.h"

namespace boxer {

class Component;

/// Runs timed routines. Waiting routines sit in two timer wheels (scaled and
/// real time) and a next-frame list, so routines that are not yet due cost
/// nothing per frame and ending a wait costs the same however many wait. A
/// filed wait carries the coroutine handle and the slot's generation, so
/// ending it reads one generation and resumes; the routine notes its next wait
/// in its promise and the scheduler files it after the step.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  /// Takes the routine, runs its first step now. Returns its handle (stale at once
  /// if the routine finished in that first step).
  RoutineHandle Start(Component& owner, Routine routine, std::string_view name = {});
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);
  void StopNamed(Component& owner, std::string_view name);
  bool IsRunning(RoutineHandle handle) const;
  /// Routines alive (started, not finished or stopped).
  size_t Count() const { return live_; }

  /// Resumes every routine whose wait has ended. scaledNow and realNow are the
  /// frame's clocks; frame is the frame number. Waits begun during this frame
  /// (before or during this call) end at the earliest in the next frame.
  void Run(double scaledNow, double realNow, uint64_t frame);

  /// Starts a frame: sets the clocks and marks which waits belong to earlier frames.
  void SetClock(double scaledNow, double realNow, uint64_t frame);

  /// The current engine's scheduler (set and cleared with the engine).
  static RoutineScheduler& Current() {
    assert(current_ && "no engine is current");
    return *current_;
  }

 private:
  friend class Engine;
  static RoutineScheduler* current_;

  struct Cold {
    Routine::Handle handle;
    ObjectId owner;
    std::string_view name;
    uint32_t nextFree = 0;
    uint32_t ownerPrev = 0, ownerNext = 0;
  };
  struct FrameEntry {
    Routine::Handle handle;
    uint32_t slot;
    uint32_t generation;
  };

  // Resumes a routine for one step, then files the wait it suspended on (or
  // ends it). Inlined into every loop that resumes, so the resume loops keep
  // their state in registers.
  [[gnu::always_inline]] void Step(Routine::Handle handle, uint32_t slot, uint32_t generation) {
    Routine::promise_type& p = handle.promise();
    p.wait = Routine::Wait::kRunning;  // lets Stop tell that it is on the stack
    handle.resume();
    if (stopsPending_ && p.stop) [[unlikely]] {
      --stopsPending_;
      Finish(slot);
      return;
    }
    switch (p.wait) {
      case Routine::Wait::kFrame:
        frameWaits_.push_back({handle, slot, generation});
        return;
      case Routine::Wait::kScaled:
        scaled_.Add(scaledNow_, scaledNow_ + static_cast<double>(p.seconds), handle, slot,
                    generation);
        return;
      case Routine::Wait::kReal:
        real_.Add(realNow_, realNow_ + static_cast<double>(p.seconds), handle, slot, generation);
        return;
      default:
        // Done; or suspended on something that is no wait of ours, which
        // nothing would ever resume.
        Finish(slot);
    }
  }
  void Finish(uint32_t slot);  // the routine ended, or was stopped while it ran
  void Free(uint32_t slot);
  // Holds for every filed wait of a live routine: a stopped routine's slot has
  // moved on to a newer generation.
  bool Live(uint32_t slot, uint32_t generation) const { return generations_[slot] == generation; }
  Component* Owner(const Cold& c) const;

  // What a resume reads (a generation per slot) is kept apart from the
  // bookkeeping of handles, owners and names, so resuming many routines stays in cache.
  std::vector<uint32_t> generations_;
  std::vector<Cold> cold_;
  uint32_t freeHead_ = 0;
  size_t live_ = 0;
  size_t stopsPending_ = 0;  // routines asked to stop while they ran
  TimerWheel scaled_, real_;
  std::vector<FrameEntry> frameWaits_, frameRun_;
  size_t frameMark_ = 0;  // frameWaits_ entries made before this frame began
  double scaledNow_ = 0, realNow_ = 0;
};

}  // namespace boxer

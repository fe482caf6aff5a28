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
  // their state in registers; kLikely is the wait a loop's routines mostly
  // make again, tested first. The entry (a filed wait, E) is read again after
  // the step rather than kept across it.
  template <Routine::Wait kLikely, class E>
  [[gnu::always_inline]] void Step(const E& e) {
    Routine::promise_type& p = e.handle.promise();
    p.wait = Routine::Wait::kRunning;  // lets Stop tell that it is on the stack
    e.handle.resume();
    if (stopsPending_ && p.stop) [[unlikely]] {
      --stopsPending_;
      Finish(e.slot);
      return;
    }
    const Routine::Wait wait = p.wait;
    if (wait == kLikely) [[likely]]
      File<kLikely>(e, p);
    else if (wait == Routine::Wait::kFrame)
      File<Routine::Wait::kFrame>(e, p);
    else if (wait == Routine::Wait::kScaled)
      File<Routine::Wait::kScaled>(e, p);
    else if (wait == Routine::Wait::kReal)
      File<Routine::Wait::kReal>(e, p);
    else
      // Done; or suspended on something that is no wait of ours, which
      // nothing would ever resume.
      Finish(e.slot);
  }
  template <Routine::Wait kWait, class E>
  [[gnu::always_inline]] void File(const E& e, const Routine::promise_type& p) {
    if constexpr (kWait == Routine::Wait::kFrame)
      frameWaits_.push_back({e.handle, e.slot, e.generation});
    else if constexpr (kWait == Routine::Wait::kScaled)
      scaled_.Add(scaledNow_, scaledNow_ + static_cast<double>(p.seconds), e.handle, e.slot,
                  e.generation);
    else
      real_.Add(realNow_, realNow_ + static_cast<double>(p.seconds), e.handle, e.slot,
                e.generation);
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

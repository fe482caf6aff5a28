#pragma once
#include <array>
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
/// nothing per frame and ending a wait costs the same however many wait. What a resume touches (the
/// coroutine handle, the slot's generation and state) is kept apart from the
/// bookkeeping of owners and names, so resuming many routines stays in cache.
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

  // Called by the awaitables, with the waiting routine's slot and generation.
  void WaitScaled(uint32_t slot, uint32_t generation, float seconds) {
    scaled_.Add({scaledNow_ + static_cast<double>(seconds), seq_++, slot, generation});
  }
  void WaitReal(uint32_t slot, uint32_t generation, float seconds) {
    real_.Add({realNow_ + static_cast<double>(seconds), seq_++, slot, generation});
  }
  void WaitFrame(uint32_t slot, uint32_t generation) { frameWaits_.push_back({slot, generation}); }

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

  struct Hot {
    Routine::Handle handle;
    uint32_t generation = 1;
  };
  struct Cold {
    ObjectId owner;
    std::string_view name;
    uint32_t nextFree = 0;
    uint32_t ownerPrev = 0, ownerNext = 0;
  };
  struct FrameEntry {
    uint32_t slot;
    uint32_t generation;
  };

  [[gnu::always_inline]] inline void Resume(uint32_t slot);
  void Finish(uint32_t slot);  // the routine ended or was stopped while it ran
  void Free(uint32_t slot);
  void RunWheel(TimerWheel& wheel, double now);
  bool Live(uint32_t slot, uint32_t generation) const {
    const Hot& h = hot_[slot];
    return h.generation == generation && h.handle;
  }
  Component* Owner(const Cold& c) const;

  std::vector<Hot> hot_;
  std::vector<Cold> cold_;
  uint32_t freeHead_ = 0;
  size_t live_ = 0;
  TimerWheel scaled_, real_;
  std::vector<FrameEntry> frameWaits_, frameRun_;
  size_t frameMark_ = 0;  // frameWaits_ entries made before this frame began
  // The routines being resumed, innermost last (a routine that starts another
  // resumes it inside its own step), each with whether it was asked to stop
  // while it ran: it is destroyed once it suspends.
  struct Running {
    uint32_t slot;
    bool stop;
  };
  static constexpr size_t kMaxNesting = 256;
  std::array<Running, kMaxNesting> running_;
  size_t depth_ = 0;
  uint64_t seq_ = 0;
  uint64_t frameStartSeq_ = 0;  // timed waits made this frame have seq >= this
  double scaledNow_ = 0, realNow_ = 0;
};

}  // namespace boxer

namespace boxer {
inline void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().WaitScaled(h.promise().slot, h.promise().generation, seconds);
}
inline void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().WaitReal(h.promise().slot, h.promise().generation, seconds);
}
inline void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().WaitFrame(h.promise().slot, h.promise().generation);
}
}  // namespace boxer

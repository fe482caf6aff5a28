#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/object_id.h"
#include "platform/core/routine.h"

namespace boxer {

class Component;

/// Runs timed routines. Waiting routines sit in two heaps (scaled and real
/// time) and a next-frame list, so routines that are not yet due cost nothing
/// per frame: only the heap tops are looked at.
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
  /// frame's clocks; frame is the frame number (entries made this frame wait).
  void Run(double scaledNow, double realNow, uint64_t frame);

  // Called by the awaitables.
  void WaitScaled(uint32_t slot, float seconds);
  void WaitReal(uint32_t slot, float seconds);
  void WaitFrame(uint32_t slot);

  void SetClock(double scaledNow, double realNow, uint64_t frame) {
    scaledNow_ = scaledNow;
    realNow_ = realNow;
    frame_ = frame;
  }

 private:
  struct Slot {
    Routine::Handle handle;
    ObjectId owner;
    std::string_view name;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
    uint32_t ownerPrev = 0, ownerNext = 0;
    bool running = false;
    bool stopRequested = false;
  };
  struct Entry {
    double wake;
    uint64_t seq;
    uint64_t frame;
    uint32_t slot;
    uint32_t generation;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.wake != b.wake ? a.wake > b.wake : a.seq > b.seq;
    }
  };

  void Resume(uint32_t slot);
  void Free(uint32_t slot);
  void Push(std::vector<Entry>& heap, double wake, uint32_t slot);
  void RunHeap(std::vector<Entry>& heap, double now, uint64_t startSeq);
  Component* Owner(const Slot& s) const;

  std::vector<Slot> slots_;
  uint32_t freeHead_ = 0;
  size_t live_ = 0;
  std::vector<Entry> scaled_, real_, frameWaits_, frameRun_, deferred_;
  uint64_t seq_ = 0;
  double scaledNow_ = 0, realNow_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace boxer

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
/// filed wait carries the coroutine handle and the slot's generation; the
/// generation is read only while some routine stopped as it waited has left
/// its wait behind in that list. The routine notes its next wait in its
/// promise and the scheduler files it after the step; routines that wait
/// again as before stay where they are (see RunFrameWaits and TimerWheel).
class RoutineScheduler {
 public:
  /// Room for routine frames that the engine reserves when it is made (see
  /// FramePool): a level's routines at once, with room to spare.
  static constexpr size_t kFrameReserveBytes = 64 * 1024;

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
    bool stopAsked = false;  // while it ran: it ends once it suspends
  };
  using FrameEntry = FiledWait;

  // Resumes a routine for one step, then files the wait it suspended on (or
  // ends it). Inlined into every loop that resumes, so the resume loops keep
  // their state in registers; kLikely is the wait a loop's routines mostly
  // make again, tested first, and fileLikely files it (the next-frame loop
  // writes it back in place). E is a filed wait, read again after the step.
  template <Routine::Wait kLikely, class E, class FileLikely, class Attend>
  [[gnu::always_inline]] void Step(const E& e, FileLikely&& fileLikely, Attend&& attend) {
    Routine::promise_type& p = Resume(e.handle);
    AfterStep<kLikely>(e, p, fileLikely, attend);
  }
  [[gnu::always_inline]] static Routine::promise_type& Resume(Routine::Handle h) {
    Routine::promise_type& p = h.promise();
    p.next = Routine::Next(Routine::Wait::kRunning);  // lets Stop tell that it is on the stack
    h.resume();
    return p;
  }
  // One counter tells whether anything out of the ordinary happened during
  // the step (a stop asked while it ran, a wait of a stopped routine left
  // behind, a next-frame wait made while the next-frame list runs);
  // attend() deals with the latter two for the loop that runs.
  template <Routine::Wait kLikely, class E, class FileLikely, class Attend>
  [[gnu::always_inline]] void AfterStep(const E& e, Routine::promise_type& p,
                                        FileLikely&& fileLikely, Attend&& attend) {
    if (attention_) [[unlikely]] {
      attend();
      if (cold_[e.slot].stopAsked) {
        --attention_;
        Finish(e.slot);
        return;
      }
    }
    const Routine::Wait wait = p.wait();
    if (wait == kLikely) [[likely]]
      fileLikely(p);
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
  // A loop that resumes has seen that waits were left behind: it checks
  // every wait it resumes while its list holds any.
  void SeenStale() {
    attention_ -= staleEvents_;
    staleEvents_ = 0;
  }
  template <Routine::Wait kLikely, class E>
  [[gnu::always_inline]] void Step(const E& e) {
    Step<kLikely>(
        e,
        [&](const Routine::promise_type& p) __attribute__((always_inline)) { File<kLikely>(e, p); },
        [] {});
  }
  template <Routine::Wait kWait>
  [[gnu::always_inline]] void File(const FiledWait& e, const Routine::promise_type& p) {
    if constexpr (kWait == Routine::Wait::kFrame) {
      if (frameRunning_) [[unlikely]]
        AddLate(e);
      else
        frameWaits_.push_back(e);
    } else if constexpr (kWait == Routine::Wait::kScaled) {
      scaled_.Add(scaledNow_, p.seconds(), e);
    } else {
      real_.Add(realNow_, p.seconds(), e);
    }
  }
  // Ends the due waits of a wheel (kWait: kScaled or kReal).
  template <Routine::Wait kWait>
  void RunWheel(TimerWheel& wheel, double now);
  void AddLate(const FrameEntry& e);
  void PlaceLate(size_t at);
  void RunFrameWaits();
  void Finish(uint32_t slot);  // the routine ended, or was stopped while it ran
  void Free(uint32_t slot);
  // Holds for every filed wait of a live routine: a stopped routine's slot has
  // moved on to a newer generation.
  bool Live(uint32_t slot, uint32_t generation) const { return generations_[slot] == generation; }
  // Index in stale_ of the list a wait of this kind is filed in.
  static size_t ListOf(Routine::Wait w) {
    return static_cast<size_t>(w) - static_cast<size_t>(Routine::Wait::kFrame);
  }
  Component* Owner(const Cold& c) const;

  // What a resume reads (a generation per slot) is kept apart from the
  // bookkeeping of handles, owners and names, so resuming many routines stays in cache.
  std::vector<uint32_t> generations_;
  std::vector<Cold> cold_;
  uint32_t freeHead_ = 0;
  size_t live_ = 0;
  // Routines asked to stop while they ran, next-frame waits made while the
  // next-frame list ran that have no place in it yet, and stops of waiting
  // routines (staleEvents_) no resume loop has seen yet.
  size_t attention_ = 0;
  size_t staleEvents_ = 0;
  // Filed waits of routines stopped while they waited, per list (next frame,
  // scaled, real): while a list has none, its waits are resumed without
  // reading their slot's generation.
  size_t stale_[3] = {};
  TimerWheel scaled_, real_;
  // A next-frame wait made while the next-frame list runs (by a routine that
  // routine started) and the place in the list it takes.
  struct LateEntry {
    FrameEntry entry;
    size_t at;
  };
  static constexpr size_t kUnplaced = SIZE_MAX;
  // Next-frame waits in the order they were made. While the list runs, the
  // routines that wait again are written back in place over those already run.
  std::vector<FrameEntry> frameWaits_, frameScratch_;
  std::vector<LateEntry> frameLate_;
  size_t frameMark_ = 0;  // frameWaits_ entries made before this frame began
  bool frameRunning_ = false;
  double scaledNow_ = 0, realNow_ = 0;
};

}  // namespace boxer

#pragma once
/// Writes the loaded level's run events as timeline lines
/// ("  12.350  pickup coin score=30"), one per event, as they are raised: the
/// start, pickups, traps, wall contacts, punches and breaks, the boss reached,
/// the fight's taps, the launch, each floor landing, the win or the death, a
/// restart. Times are seconds of game time since the level was loaded, so a run
/// after a restart reads the same as the first. The first win or death decides
/// the run's outcome.
#include <functional>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "run/run_events.h"

namespace boxer {

class GameManager;

enum class RunOutcome { None, Won, Dead };

class RunTimeline : public EngineSystem {
 public:
  RunTimeline();
  void OnSceneLoaded(Scene& scene) override;

  /// Receives every line as it is made (without a line break); the text is
  /// valid during the call only.
  void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  RunOutcome outcome() const { return outcome_; }
  /// Seconds of game time since the level was loaded.
  double runTime() const;
  /// Seconds since the outcome was decided (0 while undecided).
  double timeSinceOutcome() const;
  /// The last line of a run: "outcome=<won|dead|none> score=<n> floor=<n> strength=<n>".
  std::string OutcomeLine() const;

 private:
  static void Hear(void* self, const RunEvent& event);
  void OnRunEvent(const RunEvent& event);
  void Emit(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Decide(RunOutcome outcome, int strength, int floor, int score);
  void Reset();

  std::function<void(const std::string&)> sink_;
  // One line's text, its room reserved once: writing a line allocates nothing.
  std::string line_;
  RunListenerId listener_;
  Ref<GameManager> gm_;
  double loadTime_ = 0;
  double outcomeTime_ = 0;
  RunOutcome outcome_ = RunOutcome::None;
  int finalScore_ = 0, finalFloor_ = 0, finalStrength_ = 0;
};

}  // namespace boxer

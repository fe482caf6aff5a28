#pragma once
/// Watches the loaded level's run and reports its moments as timeline lines
/// ("  12.350  pickup coin score=30"): the start, pickups with the score, traps,
/// walls entered and broken, the boss trigger, damaging taps, the launch, each
/// floor landing, the win or the death. Times are seconds of game time since
/// the level was loaded, so a run after a restart reads the same as the first.
/// It only reads the run's state, after every frame's late update.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace boxer {

class GameManager;
class Wall;
class Animator;
class PlayerMovement;

enum class RunOutcome { None, Won, Dead };

class RunTimeline : public EngineSystem {
 public:
  RunTimeline();
  int order() const override { return 90; }
  void OnSceneLoaded(Scene& scene) override;
  void OnLateUpdate() override;

  /// Receives every line as it is made (without a line break).
  void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  /// The lines of the current level's run, oldest first.
  const std::vector<std::string>& lines() const { return lines_; }
  RunOutcome outcome() const { return outcome_; }
  /// Seconds of game time since the level was loaded.
  double runTime() const;
  /// Seconds since the outcome was decided (0 while undecided).
  double timeSinceOutcome() const;
  /// The last line of a run: "outcome=<won|dead|none> score=<n> floor=<n> strength=<n>".
  std::string OutcomeLine() const;

 private:
  void Emit(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Reset();

  struct WallWatch {
    Ref<Wall> wall;
    bool entered = false;
    bool broken = false;
  };
  std::function<void(const std::string&)> sink_;
  std::vector<std::string> lines_;
  std::vector<WallWatch> walls_;
  Ref<GameManager> gm_;
  Ref<Animator> animator_;
  Ref<PlayerMovement> movement_;
  double loadTime_ = 0;
  double outcomeTime_ = 0;
  RunOutcome outcome_ = RunOutcome::None;
  bool started_ = false, boss_ = false, launched_ = false;
  int score_ = 0, bossHP_ = 0, floor_ = 0;
  int finalScore_ = 0, finalFloor_ = 0, finalStrength_ = 0;
};

}  // namespace boxer

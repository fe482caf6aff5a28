#pragma once
/// Plays the loaded level through input alone, as a finger on the screen
/// would: taps the start control, steers with drags on the steering surface
/// (towards pickups and around traps to win, into traps to lose), taps the
/// fight button 8 times a second (when playing to win) and, if asked, taps a
/// restart control once the run is over. It reads the scene to decide, and
/// queues pointer events that the input system delivers at the next frame.
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace boxer {

class GameObject;
class GameManager;
class RunTimeline;

class AutoPlayer : public EngineSystem {
 public:
  enum class Mode { Win, Lose };

  AutoPlayer();
  /// After the timeline (which decides the outcome) and the canvas layout.
  int order() const override { return 100; }
  void OnSceneLoaded(Scene& scene) override;
  void OnLateUpdate() override;

  void SetMode(Mode m) { mode_ = m; }
  Mode mode() const { return mode_; }
  /// Restarts to play after the first run ends (0: none).
  void SetRestarts(int n) { restarts_ = n; }
  /// Restarts still to come (the run being played is the last when 0 and not restarting).
  int restartsLeft() const { return restarts_ + (phase_ == Phase::Restarting ? 1 : 0); }
  /// Frames between the restart tap's release and the first frame with a fresh
  /// level whose start control can be tapped; -1 until a restart happened.
  int lastRestartFrames() const { return restartFrames_; }

 private:
  enum class Phase { Menu, Run, Fight, Over, Restarting };
  void Down(Vector2 p);
  void Move(Vector2 p);
  void Up(Vector2 p);
  /// Presses and releases over the screen element on two frames.
  void Tap(GameObject& element);
  void Steer(GameManager& gm);
  float TargetZ(GameManager& gm, float playerX, float playerZ) const;
  /// The active button whose click calls the named controller operation, or null.
  GameObject* ButtonCalling(const char* method) const;

  Mode mode_ = Mode::Win;
  Phase phase_ = Phase::Menu;
  int restarts_ = 0;
  int restartFrames_ = -1;
  int restartCountdown_ = -1;
  int frame_ = 0;       // frames since the level was loaded
  int releaseAt_ = -1;  // frame at which a pending tap releases
  Vector2 tapAt_;
  int nextTap_ = 0;
  int taps_ = 0;
  bool holding_ = false;  // a steering drag is held
  Vector2 finger_;
  Ref<GameManager> gm_;
  std::vector<Ref<GameObject>> pickups_, traps_;
};

}  // namespace boxer

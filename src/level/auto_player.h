#pragma once
/// Plays the loaded level through input alone, as a finger on the screen
/// would: taps the start control, steers with drags on the steering surface
/// (towards pickups and around traps to win, into traps to lose), taps the
/// fight button 8 times a second (when playing to win) and, if asked, taps a
/// restart control once the run is over. It reads the scene to decide, and
/// queues pointer events that the input system delivers at the next frame.
/// In the human mode it reads nothing of the track: a seeded source picks how
/// long it looks at the menu, swipes of random length and speed with pauses
/// between them, one tap rate from 2 to 12 a second for the fight and how long
/// it looks at the end page before restarting; a skill drawn per run decides how
/// many of its swipes aim for pickups and around traps as the win mode's do.
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/random_source.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace boxer {

class GameObject;
class GameManager;
class RunTimeline;
class UIButton;

class AutoPlayer : public EngineSystem {
 public:
  enum class Mode { Win, Lose, Human };

  AutoPlayer();
  /// After the timeline (which decides the outcome) and the canvas layout.
  int order() const override { return 100; }
  void OnSceneLoaded(Scene& scene) override;
  void OnLateUpdate() override;

  void SetMode(Mode m) { mode_ = m; }
  /// Seeds the human mode's choices (the same seed plays the same run).
  void SetHumanSeed(uint64_t seed) { human_.Seed(seed); }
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
  /// True while the steering surface takes drags; otherwise lifts a held finger.
  bool CanSteer(GameManager& gm);
  void Steer(GameManager& gm);
  /// The human mode's steering: swipes and pauses that ignore the track.
  void Swipe(GameManager& gm);
  /// Frames of the human mode, uniform in [lo, hi] seconds at 60 frames a second.
  int HumanFrames(float lo, float hi);
  float TargetZ(GameManager& gm, float playerX, float playerZ) const;
  /// Sideways metres from the player to where the win (or lose) mode steers.
  float MetresToTarget(GameManager& gm) const;
  /// The active button whose click calls the named controller operation, or null.
  GameObject* ButtonCalling(const char* method) const;

  Mode mode_ = Mode::Win;
  Phase phase_ = Phase::Menu;
  int restarts_ = 0;
  int restartFrames_ = -1;
  int restartCountdown_ = -1;
  int frame_ = 0;     // frames since the level was loaded
  double clock_ = 0;  // real seconds since the level was loaded
  // Sixtieths of a second since the level was loaded: the player's timing is
  // the same at any frame rate (and, at 60 frames a second, counts frames).
  int Tick() const { return static_cast<int>(clock_ * 60.0 + 1e-6); }
  int releaseAt_ = -1;  // frame at which a pending tap releases
  Vector2 tapAt_;
  int nextTap_ = 0;
  int taps_ = 0;
  bool holding_ = false;  // a steering drag is held
  Vector2 finger_;
  Ref<GameManager> gm_;
  // Pickups and traps by their x at load (they stay about there), with their
  // order in the scene, so a frame reads only the stretch of track it looks at.
  struct Placed {
    float x;
    uint32_t order;
    Ref<GameObject> object;
  };
  std::vector<Placed> pickups_, traps_;
  std::vector<Ref<UIButton>> buttons_;  // the level's buttons, in scene order
  // The human mode's state: its source, when the menu is tapped, the fight's
  // frames between taps, the current swipe's end and speed, the pause's end.
  RandomSource human_;
  int startAt_ = 30;  // the frame the start control is tapped
  float tapFrames_ = 7.5f;
  int swipeUntil_ = 0, pauseUntil_ = 0, restartAt_ = 0;
  float swipeSpeed_ = 0;
  float skill_ = 0;     // the share of swipes aimed at pickups and around traps
  bool aimed_ = false;  // the current swipe is aimed
};

}  // namespace boxer

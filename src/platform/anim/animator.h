#pragma once
/// Plays an AnimatorController on the transforms below its object. Each frame
/// (the animation step, after the tweens) it advances the current state by
/// deltaTime × speed, takes the first transition whose conditions hold, blends
/// into the next state over the transition's blend time, and writes the local
/// positions and rotations of the bones the clips name. Scale is never written.
/// A disabled animator, or speed 0, leaves the bones as they are.
///
/// After the pose, the clips' events run: each event whose moment the frame's
/// step passed (from the playing time before it, included, to the one after,
/// excluded), in time order, several in one frame when the step is long, and
/// again on every pass of a looping clip; both states of a blend run theirs.
/// A step of 0 (speed 0, time scale 0) runs none. A call that restarts this
/// animator ends the frame's events.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace boxer {

class TypeRegistry;

class AnimatorController;
class AnimationClip;
class Transform;

class Animator : public Component {
 public:
  static void Register(TypeRegistry& r);

  Animator();
  ~Animator() override;

  std::shared_ptr<AnimatorController> controller;
  /// Playback rate; 0 holds the pose, negative values are treated as 0.
  float speed = 1;

  /// Sets a bool parameter; an unknown name logs a warning and does nothing.
  void SetBool(const std::string& name, bool value);
  /// A bool parameter's value; false for an unknown name.
  bool GetBool(const std::string& name) const;
  /// Restarts the named state at normalizedTime (0 = its start), even when it is
  /// the one playing, and cancels any blend. Only the base layer (0, or -1 for
  /// "the current layer") exists. An unknown state logs a warning and changes nothing.
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
  /// Play on the base layer from the start (for content events).
  void PlayState(const std::string& stateName) { Play(stateName); }

  /// Name of the current state (the target state once a blend has begun), or "".
  std::string_view currentStateName() const;
  /// Playing time of the current state over its clip length (0 for no clip).
  float normalizedTime() const;
  bool isInTransition() const { return next_ >= 0; }

  /// Advances and applies the pose (the animation system calls it each frame).
  void Tick(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct BonePose {
    ObjectId bone;
    Transform* transform;  // valid during one Apply only
    bool hasPosition, hasRotation;
    Vector3 position;
    Quaternion rotation;
  };
  void EnsureBound();
  void Enter(int state, float time);
  void CheckTransitions();
  bool ConditionsHold(int transition) const;
  void Sample(int state, float time, float weight);
  void Apply();
  /// Runs the events of state's clip between playing times from and to.
  void FireEvents(int state, float from, float to, unsigned entered);

  const AnimatorController* bound_ = nullptr;              // controller the bindings belong to
  std::vector<std::vector<Ref<Transform>>> bindings_;      // per state, per track
  std::vector<std::vector<Ref<GameObject>>> callTargets_;  // per state, per event call
  std::vector<bool> params_;
  std::vector<BonePose> pose_;
  int current_ = -1;
  float time_ = 0;
  int next_ = -1;
  float nextTime_ = 0;
  float blend_ = 0;
  float blendTime_ = 0;
  unsigned entered_ = 0;  // counts Enter calls, so events see a restart
  bool listed_ = false;
};

}  // namespace boxer

#pragma once
/// Turns its object between in and out Euler angles (degrees, local rotation).
/// The three angles are interpolated, not the rotation, so 0 to 360 is a full turn.
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "tween/captured_origin.h"
#include "tween/external_time_delegate.h"
#include "tween/tween_kind.h"

namespace boxer {

class Transform;

class TweenRotation : public TweenKind<TweenRotation, Vector3> {
 public:
  using ExternalTimeDelegate = boxer::ExternalTimeDelegate;

  TweenRotation() : TweenKind({.startState = true}) {}

  bool x = true;
  bool y = true;
  bool z = true;
  bool relative = false;
  bool ignoreTimeScale = true;
  ExternalTimeDelegate externalTimeIn;
  ExternalTimeDelegate externalTimeOut;

  /// Starts a transition towards the new state (nothing restarts when it is
  /// unchanged); nothing is activated.
  void SetState(bool value);
  /// Applies Euler angles at once, through the axis masks and the relative origin.
  void SetValue(Vector3 v);
  /// Completions fire the events only: the state is not written, the object stays.
  void OnInComplete();
  void OnOutComplete();
  /// The local Euler angles when first read.
  Vector3 OriginRot();
  /// The object's transform.
  Transform* Trans();

  void Start() override;
  void ForgetUse() { originRot.Forget(); }

 private:
  CapturedOrigin<Vector3> originRot;
  Ref<Transform> trans;
};

}  // namespace boxer

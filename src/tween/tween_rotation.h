#pragma once
/// Turns its object between in and out Euler angles (degrees, local rotation).
/// The three angles are interpolated, not the rotation, so 0 to 360 is a full turn.
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"
#include "tween/external_time_delegate.h"

namespace boxer {

class Transform;

class TweenRotation : public Component {
 public:
  using ExternalTimeDelegate = boxer::ExternalTimeDelegate;

  Vector3 valueIn;
  Vector3 valueOut;
  float timeIn = 0;
  float timeOut = 0;
  EaseKind easeIn = EaseKind::OutCubic;
  EaseKind easeOut = EaseKind::OutCubic;
  float delayIn = 0;
  float delayOut = 0;
  bool startState = true;
  bool x = true;
  bool y = true;
  bool z = true;
  bool relative = false;
  bool ignoreTimeScale = true;
  ContentEvent onInComplete;
  ContentEvent onOutComplete;
  ExternalTimeDelegate externalTimeIn;
  ExternalTimeDelegate externalTimeOut;
  bool state = false;

  bool State() const { return state; }
  void SetState(bool value);
  void In();
  void Out();
  void ForceSetState(bool s);
  void ForceIn();
  void ForceOut();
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

 private:
  Vector3 originRot;
  bool originRotSetted = false;
  Ref<Transform> trans;
  Vector3 curValue;
  Tween tween;
};

}  // namespace boxer

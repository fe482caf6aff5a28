#pragma once
/// Scales its object between an in and an out local scale. Left at its defaults
/// it scales to (1, 1, 0) on in and to (0, 0, 0) on out. Its start state is
/// applied as soon as it is created.
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/math/vector3.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"

namespace boxer {

class TweenScale : public Component {
 public:
  Vector3 valueIn = Vector3(1, 1, 0);
  Vector3 valueOut;
  float timeIn = 0;
  float timeOut = 0;
  EaseKind easeIn = EaseKind::OutCubic;
  EaseKind easeOut = EaseKind::OutCubic;
  float delayIn = 0;
  float delayOut = 0;
  bool startState = false;
  bool x = true;
  bool y = true;
  bool z = true;
  bool relative = false;
  bool activeWhenIn = false;
  bool disactiveWhenOut = false;
  bool destroyWhenOut = false;
  bool ignoreTimeScale = true;
  bool triggerOutWhenInComplete = false;
  ContentEvent onInComplete;
  ContentEvent onOutComplete;
  bool state = false;

  bool State() const { return state; }
  void SetState(bool value);
  void In();
  void Out();
  void ForceSetState(bool s);
  void ForceIn();
  void ForceOut();
  /// Applies a scale at once, through the axis masks and the relative origin.
  void SetValue(Vector3 v);
  /// Completions leave the state as it is.
  void OnInComplete();
  void OnOutComplete();
  /// The local scale when first read.
  Vector3 OriginScale();

  void Awake() override;

 private:
  Vector3 originScale;
  bool originScaleSetted = false;
  Vector3 curValue;
  Tween tween;
};

}  // namespace boxer

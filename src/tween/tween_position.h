#pragma once
/// Moves its object between an in and an out position: the anchored position of
/// a screen element (x and y only), else the local position.
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"
#include "tween/external_time_delegate.h"

namespace boxer {

class RectTransform;

class TweenPosition : public Component {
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
  bool startState = false;
  bool activeWhenIn = false;
  bool disactiveWhenOut = false;
  bool destroyWhenOut = false;
  bool x = true;
  bool y = true;
  bool z = true;
  bool relative = false;
  bool ignoreTimeScale = true;
  bool triggerOutWhenInComplete = false;
  ContentEvent onInComplete;
  ContentEvent onOutComplete;
  ExternalTimeDelegate externalTimeIn;
  ExternalTimeDelegate externalTimeOut;
  bool state = false;

  bool State() const { return state; }
  /// Starts a transition towards the new state (nothing restarts when it is unchanged).
  void SetState(bool value);
  void In();
  void Out();
  /// Sets the state and applies its value at once; no transition, no events.
  void ForceSetState(bool s);
  void ForceIn();
  void ForceOut();
  /// Applies a position at once, through the axis masks and the relative origin.
  void SetValue(Vector3 v);
  void OnInComplete();
  void OnOutComplete();
  /// The position before the component first moved the object (captured on first read).
  Vector3 OriginPos();
  /// The object's rectangle transform, or null for a plain object.
  RectTransform* GetRectTransform();
  float TimeIn() const { return timeIn; }
  void SetTimeIn(float t) { timeIn = t; }
  float TimeOut() const { return timeOut; }
  void SetTimeOut(float t) { timeOut = t; }

  void Start() override;

 private:
  Vector3 originPos;
  bool originPosSetted = false;
  Ref<RectTransform> rectTransform;
  Vector3 curValue;
  Tween tween;
  bool ignoreStartState = false;
};

}  // namespace boxer

#pragma once
/// Drives the width of the outline effect on its object between an in and an out
/// value, switching the effect on when a transition starts and off after one to
/// out. Its transitions start moving at once (the delays are not applied) and
/// run on the runner's default, scaled time.
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"
#include "tween/external_time_delegate.h"

namespace boxer {

class Outline;

class TweenOutlineWidth : public Component {
 public:
  using ExternalTimeDelegate = boxer::ExternalTimeDelegate;

  float valueIn = 1;
  float valueOut = 0;
  float timeIn = 0;
  float timeOut = 0;
  EaseKind easeIn = EaseKind::OutCubic;
  EaseKind easeOut = EaseKind::OutCubic;
  float delayIn = 0;
  float delayOut = 0;
  bool startState = false;
  bool enableWhenIn = true;
  bool disableWhenOut = true;
  bool disactiveWhenOut = false;
  bool triggerOutWhenInComplete = false;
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
  /// Applies a width at once; without an outline effect only the value is kept.
  void SetValue(float v);
  void OnInComplete();
  void OnOutComplete();
  /// The effect's width when first read; 0 (for good) when there was no effect then.
  float OriginValue();
  /// The outline effect on the object, looked up while none is cached; or null.
  Outline* GetOutline();
  float TimeIn() const { return timeIn; }
  void SetTimeIn(float t) { timeIn = t; }
  float TimeOut() const { return timeOut; }
  void SetTimeOut(float t) { timeOut = t; }

  void Start() override;

 private:
  float originValue = 0;
  bool originValueSetted = false;
  Ref<Outline> outline;
  float curValue = 0;
  Tween tween;
  bool ignoreStartState = false;
};

}  // namespace boxer

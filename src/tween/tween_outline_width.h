#pragma once
/// Drives the width of the outline effect on its object between an in and an out
/// value, switching the effect on when a transition starts and off after one to
/// out. Its transitions start moving at once (the delays are not applied) and
/// run on the runner's default, scaled time.
#include "platform/core/ref.h"
#include "tween/captured_origin.h"
#include "tween/external_time_delegate.h"
#include "tween/tween_kind.h"

namespace boxer {

class Outline;

class TweenOutlineWidth : public TweenKind<TweenOutlineWidth, float> {
 public:
  using ExternalTimeDelegate = boxer::ExternalTimeDelegate;

  TweenOutlineWidth() : TweenKind({.valueIn = 1, .valueOut = 0}) {}

  bool enableWhenIn = true;
  bool disableWhenOut = true;
  bool disactiveWhenOut = false;
  bool triggerOutWhenInComplete = false;
  ExternalTimeDelegate externalTimeIn;
  ExternalTimeDelegate externalTimeOut;

  /// Starts a transition towards the new state, enabling the effect first when
  /// enableWhenIn is set; an unchanged state restarts nothing.
  void SetState(bool value);
  /// Applies a width at once; without an outline effect only the value is kept.
  void SetValue(float v);
  /// The state, Out() when triggerOutWhenInComplete is set, then the event.
  void OnInComplete();
  /// The state, the event, then the effect disabled and the object deactivated
  /// as configured (never destroyed).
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
  void ForgetUse() {
    originValue.Forget();
    ignoreStartState = false;
  }

 private:
  CapturedOrigin<float> originValue;
  Ref<Outline> outline;
  bool ignoreStartState = false;
};

}  // namespace boxer

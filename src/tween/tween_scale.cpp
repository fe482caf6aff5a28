#include "tween/tween_scale.h"

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/transform.h"
#include "tween/transition.h"

namespace boxer {

// Applied when created, so code that makes an object and starts it at once is
// not overridden on the first frame.
void TweenScale::Awake() {
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

void TweenScale::SetState(bool value) {
  if (value == state) return;
  state = value;
  tween.Kill();
  if (value && activeWhenIn) gameObject().SetActive(true);
  TransitionSettings s;
  s.duration = value ? timeIn : timeOut;
  s.ease = value ? easeIn : easeOut;
  s.delay = value ? delayIn : delayOut;
  s.unscaled = ignoreTimeScale;
  auto get = [this] { return curValue; };
  auto set = [this](Vector3 v) { SetValue(v); };
  tween = value ? BeginTransition(*this, get, set, valueIn, s, [this] { OnInComplete(); })
                : BeginTransition(*this, get, set, valueOut, s, [this] { OnOutComplete(); });
}

void TweenScale::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenScale::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenScale::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenScale::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenScale::ForceOut() {
  ForceSetState(true);
  Out();
}

Vector3 TweenScale::OriginScale() {
  if (!originScaleSetted) {
    originScale = transform().localScale();
    originScaleSetted = true;
  }
  return originScale;
}

void TweenScale::SetValue(Vector3 v) {
  curValue = v;
  Vector3 s = transform().localScale();
  Vector3 o = relative ? OriginScale() : Vector3();
  auto axis = [this](bool on, float current, float value, float origin) {
    return !on ? current : (relative ? value + origin : value);
  };
  transform().SetLocalScale(
      Vector3(axis(x, s.x, v.x, o.x), axis(y, s.y, v.y, o.y), axis(z, s.z, v.z, o.z)));
}

void TweenScale::OnInComplete() {
  onInComplete.Invoke();
  if (triggerOutWhenInComplete) Out();
}

void TweenScale::OnOutComplete() {
  onOutComplete.Invoke();
  if (destroyWhenOut) Destroy(gameObject());
  if (disactiveWhenOut) gameObject().SetActive(false);
}

}  // namespace boxer

#include "tween/tween_rotation.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tween/transition.h"

namespace boxer {

// Applied on the first frame whatever happened before it.
void TweenRotation::Start() {
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

Transform* TweenRotation::Trans() {
  if (!trans) trans = &transform();
  return trans.Get();
}

void TweenRotation::SetState(bool value) {
  if (value == state) return;
  state = value;
  tween.Kill();
  TransitionSettings s;
  s.duration = value ? (externalTimeIn ? externalTimeIn() : timeIn)
                     : (externalTimeOut ? externalTimeOut() : timeOut);
  s.ease = value ? easeIn : easeOut;
  s.delay = value ? delayIn : delayOut;
  s.unscaled = ignoreTimeScale;
  auto get = [this] { return curValue; };
  auto set = [this](Vector3 v) { SetValue(v); };
  tween = value ? BeginTransition(*this, get, set, valueIn, s, [this] { OnInComplete(); })
                : BeginTransition(*this, get, set, valueOut, s, [this] { OnOutComplete(); });
}

void TweenRotation::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenRotation::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenRotation::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenRotation::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenRotation::ForceOut() {
  ForceSetState(true);
  Out();
}

Vector3 TweenRotation::OriginRot() {
  if (!originRotSetted) {
    originRot = Trans()->localEulerAngles();
    originRotSetted = true;
  }
  return originRot;
}

void TweenRotation::SetValue(Vector3 v) {
  curValue = v;
  Transform* t = Trans();
  Vector3 e = t->localEulerAngles();
  Vector3 o = relative ? OriginRot() : Vector3();
  auto axis = [this](bool on, float current, float value, float origin) {
    return !on ? current : (relative ? value + origin : value);
  };
  t->SetLocalEulerAngles(
      Vector3(axis(x, e.x, v.x, o.x), axis(y, e.y, v.y, o.y), axis(z, e.z, v.z, o.z)));
}

void TweenRotation::OnInComplete() {
  onInComplete.Invoke();
}
void TweenRotation::OnOutComplete() {
  onOutComplete.Invoke();
}

}  // namespace boxer

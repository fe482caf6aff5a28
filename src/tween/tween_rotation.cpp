/*
 * Writes tweened Euler angles to the local rotation, masked per axis. SetState records the target
 * state when the transition begins, and since completions only fire events, state already holds
 * the target while the object is still turning.
 */
#include "tween/tween_rotation.h"

#include "platform/core/transform.h"
#include "tween/axis_mask.h"

namespace boxer {

// Applied on the first frame whatever happened before it.
void TweenRotation::Start() {
  ForceSetState(startState);
}

Transform* TweenRotation::Trans() {
  if (!trans) trans = &transform();
  return trans.Get();
}

void TweenRotation::SetState(bool value) {
  if (value == state) return;
  state = value;
  // Ends the running transition first, so two never drive the angles together.
  tween.Kill();
  TransitionSettings s = Towards(
      value, value ? externalTimeIn.Or(timeIn) : externalTimeOut.Or(timeOut), TweenDelay::Applied);
  s.unscaled = ignoreTimeScale;
  Begin(value, s);
}

Vector3 TweenRotation::OriginRot() {
  return originRot.Get([this] { return Trans()->localEulerAngles(); });
}

void TweenRotation::SetValue(Vector3 v) {
  curValue = v;
  Transform* t = Trans();
  Vector3 e = t->localEulerAngles();
  Vector3 o = relative ? OriginRot() : Vector3();
  t->SetLocalEulerAngles(AxisMask{x, y, z, relative}.Apply(e, v, o));
}

void TweenRotation::OnInComplete() {
  onInComplete.Invoke();
}
void TweenRotation::OnOutComplete() {
  onOutComplete.Invoke();
}

}  // namespace boxer

#include "tween/tween_scale.h"

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/transform.h"
#include "tween/axis_mask.h"

namespace boxer {

// Applied when created, so code that makes an object and starts it at once is
// not overridden on the first frame.
void TweenScale::Awake() {
  ForceSetState(startState);
}

Vector3 TweenScale::OriginScale() {
  return originScale.Get([this] { return transform().localScale(); });
}

void TweenScale::SetValue(Vector3 v) {
  curValue = v;
  Vector3 s = transform().localScale();
  Vector3 o = relative ? OriginScale() : Vector3();
  transform().SetLocalScale(AxisMask{x, y, z, relative}.Apply(s, v, o));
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

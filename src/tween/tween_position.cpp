/*
 * Writes each tweened position to the anchored position when the object has a RectTransform,
 * otherwise to the local position. The current position is re-read on each write and passed with
 * the new value through AxisMask.
 */
#include "tween/tween_position.h"

#include "platform/ui/rect_transform.h"
#include "tween/axis_mask.h"

namespace boxer {

RectTransform* TweenPosition::GetRectTransform() {
  if (!rectTransform) rectTransform = dynamic_cast<RectTransform*>(&transform());
  return rectTransform.Get();
}

Vector3 TweenPosition::OriginPos() {
  return originPos.Get([this] {
    if (RectTransform* rt = GetRectTransform()) {
      Vector2 a = rt->anchoredPosition();
      return Vector3(a.x, a.y, 0);
    }
    return transform().localPosition();
  });
}

void TweenPosition::SetValue(Vector3 v) {
  curValue = v;
  AxisMask mask{x, y, z, relative};
  if (RectTransform* rt = GetRectTransform()) {
    Vector2 p = rt->anchoredPosition();
    // Reading the origin here, before the write below, means its first capture sees the position
    // ahead of this move.
    Vector3 o = relative ? OriginPos() : Vector3();
    Vector3 q = mask.Apply(Vector3(p.x, p.y, 0), v, o);
    rt->SetAnchoredPosition(Vector2(q.x, q.y));
    return;
  }
  Vector3 p = transform().localPosition();
  Vector3 o = relative ? OriginPos() : Vector3();
  transform().SetLocalPosition(mask.Apply(p, v, o));
}

void TweenPosition::OnInComplete() {
  ContractTweenKind::OnInComplete();
  if (triggerOutWhenInComplete) Out();
}

}  // namespace boxer

#pragma once
/// Moves its object between an in and an out position: the anchored position of
/// a screen element (x and y only), else the local position.
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "tween/captured_origin.h"
#include "tween/contract_tween_kind.h"

namespace boxer {

class RectTransform;

class TweenPosition : public ContractTweenKind<TweenPosition, Vector3> {
 public:
  bool x = true;
  bool y = true;
  bool z = true;
  bool relative = false;
  bool triggerOutWhenInComplete = false;

  /// Applies a position at once, through the axis masks and the relative origin.
  void SetValue(Vector3 v);
  /// The state and the event, then Out() when triggerOutWhenInComplete is set.
  void OnInComplete();
  /// The position before the component first moved the object (captured on first read).
  Vector3 OriginPos();
  /// The object's rectangle transform, or null for a plain object.
  RectTransform* GetRectTransform();
  void ForgetUse() {
    ContractTweenKind::ForgetUse();
    originPos.Forget();
  }

 private:
  CapturedOrigin<Vector3> originPos;
  Ref<RectTransform> rectTransform;
};

}  // namespace boxer

#pragma once
/// Scales its object between an in and an out local scale. Left at its defaults
/// it scales to (1, 1, 0) on in and to (0, 0, 0) on out. Its start state is
/// applied as soon as it is created.
#include "platform/math/vector3.h"
#include "tween/captured_origin.h"
#include "tween/plain_tween_kind.h"

namespace boxer {

class TweenScale : public PlainTweenKind<TweenScale, Vector3> {
 public:
  TweenScale() : PlainTweenKind({.valueIn = Vector3(1, 1, 0)}) {}

  bool x = true;
  bool y = true;
  bool z = true;
  bool relative = false;

  /// Applies a scale at once, through the axis masks and the relative origin.
  void SetValue(Vector3 v);
  /// Completions leave the state as it is.
  void OnInComplete();
  void OnOutComplete();
  /// The local scale when first read.
  Vector3 OriginScale();
  void ForgetUse() { originScale.Forget(); }

  void Awake() override;

 private:
  CapturedOrigin<Vector3> originScale;
};

}  // namespace boxer

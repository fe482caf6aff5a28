#pragma once
/// A kind that drives one float of a target component found on its object when
/// it is created (an audio source's pitch or volume, a volume's weight), either
/// as is, added to the target's own value (relative) or scaling it (multiplier;
/// relative wins when both are set). Self supplies the target: HasTarget(),
/// ReadTarget() and WriteTarget(float), the last two called only while
/// HasTarget() is true.
#include "tween/captured_origin.h"
#include "tween/contract_tween_kind.h"

namespace boxer {

template <class Self, TweenDelay Delay = TweenDelay::Applied>
class OriginValueTween : public ContractTweenKind<Self, float, Delay> {
 public:
  bool relative = false;
  bool multiplier = false;

  /// Applies a value at once; without a target only the value is kept.
  void SetValue(float v) {
    this->curValue = v;
    if (!self().HasTarget()) return;
    self().WriteTarget(relative ? OriginValue() + v : (multiplier ? OriginValue() * v : v));
  }
  /// The target's value when first read; 0 (for good) when there was no target then.
  float OriginValue() {
    return originValue.Get([this] { return self().HasTarget() ? self().ReadTarget() : 0.0f; });
  }
  void ForgetUse() {
    ContractTweenKind<Self, float, Delay>::ForgetUse();
    originValue.Forget();
  }

 protected:
  using ContractTweenKind<Self, float, Delay>::ContractTweenKind;

 private:
  Self& self() { return static_cast<Self&>(*this); }
  CapturedOrigin<float> originValue;
};

}  // namespace boxer

#pragma once
/// Drives the blend weight of the post-processing volume on its object between an
/// in and an out value; relative adds to the volume's own weight, multiplier
/// scales it. Its transitions start moving at once: the delays are not applied.
#include "platform/core/ref.h"
#include "tween/origin_value_tween.h"

namespace boxer {

class PostProcessVolume;

class TweenPPVWeight : public OriginValueTween<TweenPPVWeight, TweenDelay::Ignored> {
 public:
  TweenPPVWeight() : OriginValueTween({.valueIn = 1, .valueOut = 0, .timeIn = 1, .timeOut = 1}) {}

  void Awake() override;

 private:
  friend OriginValueTween;
  bool HasTarget() const;
  float ReadTarget() const;
  void WriteTarget(float weight);

  Ref<PostProcessVolume> postProcessVolume;
};

}  // namespace boxer

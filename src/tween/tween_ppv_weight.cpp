/*
 * Caches the volume in Awake and exposes its weight to the base class; ReadTarget and WriteTarget
 * need HasTarget() to be true, as neither checks.
 */
#include "tween/tween_ppv_weight.h"

#include "platform/render/post_process_volume.h"

namespace boxer {

void TweenPPVWeight::Awake() {
  postProcessVolume = GetComponent<PostProcessVolume>();
}

bool TweenPPVWeight::HasTarget() const {
  return postProcessVolume.Get() != nullptr;
}
float TweenPPVWeight::ReadTarget() const {
  return postProcessVolume.Get()->weight;
}
void TweenPPVWeight::WriteTarget(float weight) {
  postProcessVolume.Get()->weight = weight;
}

}  // namespace boxer

/*
 * Pushes each interpolated value through a property block that Awake fills from the renderer;
 * without a renderer the block still changes but reaches nothing.
 */
#include "tween/tween_mpb.h"

#include "platform/render/renderer.h"

namespace boxer {

void TweenMPB::Awake() {
  mpb = MaterialPropertyBlock();
  renderer = GetComponent<Renderer>();
  if (Renderer* r = renderer.Get()) r->GetPropertyBlock(mpb);
}

void TweenMPB::SetValue(Vector4 v) {
  curValue = v;
  // Color and Vector both take the colour path.
  if (valueType == ValueType::Float)
    mpb.SetFloat(valueName, v.x);
  else
    mpb.SetColor(valueName, Color(v.x, v.y, v.z, v.w));
  if (Renderer* r = renderer.Get()) r->SetPropertyBlock(mpb);
}

void TweenMPB::OnInComplete() {
  ContractTweenKind::OnInComplete();
  if (triggerOutWhenInComplete) Out();
}

}  // namespace boxer

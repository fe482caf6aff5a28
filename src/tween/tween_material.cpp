/*
 * Switches a mesh renderer between two materials at once, without a transition or completion
 * events. The state picks the material, and Apply writes it; without a renderer only the state
 * changes.
 */
#include "tween/tween_material.h"

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace boxer {

void TweenMaterial::Start() {
  state = startState;
  Apply();
}

MeshRenderer* TweenMaterial::GetRenderer() {
  if (!renderer) renderer = GetComponent<MeshRenderer>();
  return renderer.Get();
}

void TweenMaterial::Apply() {
  if (MeshRenderer* r = GetRenderer()) r->SetMaterial(state ? valueIn : valueOut);
}

void TweenMaterial::SetState(bool value) {
  if (value == state) return;
  state = value;
  Apply();
}

void TweenMaterial::In() {
  SetState(true);
}
void TweenMaterial::Out() {
  SetState(false);
}

void TweenMaterial::ForceSetState(bool s) {
  // Applies even when the state is unchanged, unlike SetState.
  state = s;
  Apply();
}

void TweenMaterial::ForceIn() {
  // Clearing the state first keeps SetState from ignoring In as unchanged.
  ForceSetState(false);
  In();
}

void TweenMaterial::ForceOut() {
  ForceSetState(true);
  Out();
}

void TweenMaterial::Switch() {
  if (state)
    Out();
  else
    In();
}

}  // namespace boxer

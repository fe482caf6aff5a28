#pragma once
/// Drives one named property of the renderer's material property block on its
/// object between an in and an out value (a float from x, or a colour or vector
/// from all four components). Properties others set on the renderer survive:
/// the block starts as a copy of the renderer's.
#include <string>

#include "platform/core/ref.h"
#include "platform/math/vector4.h"
#include "platform/render/material_property_block.h"
#include "tween/contract_tween_kind.h"

namespace boxer {

class Renderer;

class TweenMPB : public ContractTweenKind<TweenMPB, Vector4> {
 public:
  enum class ValueType { Float = 0, Color = 1, Vector = 2 };

  ValueType valueType = ValueType::Float;
  std::string valueName;
  bool triggerOutWhenInComplete = false;

  /// Writes the property into the block and the block to the renderer (when there is one).
  void SetValue(Vector4 v);
  /// The state and the event, then Out() when triggerOutWhenInComplete is set.
  void OnInComplete();
  /// The block this component writes.
  const MaterialPropertyBlock& propertyBlock() const { return mpb; }

  void Awake() override;

 private:
  Ref<Renderer> renderer;
  MaterialPropertyBlock mpb;
};

}  // namespace boxer

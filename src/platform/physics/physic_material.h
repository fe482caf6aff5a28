#pragma once
/// Surface settings shared by colliders: a data asset file
/// `{"type": "PhysicMaterial", "dynamicFriction": 0.6, "bounciness": 0, ...}`.
#include <string>

#include "platform/content/data_asset.h"
#include "platform/physics/physics_enums.h"

namespace boxer {

class PhysicMaterial : public DataAsset {
 public:
  /// Friction while sliding, 0 (ice) and up.
  float dynamicFriction = 0.6f;
  /// Friction at rest; the simulation uses one friction, the larger of the two.
  float staticFriction = 0.6f;
  /// 0 keeps no energy in a bounce, 1 keeps all of it.
  float bounciness = 0;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  /// Rejects negative friction and bounciness outside 0..1.
  std::string OnLoaded() override;
};

}  // namespace boxer

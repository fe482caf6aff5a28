#pragma once
/// Engine-wide physics settings from content: a data asset file
/// `{"type": "PhysicsSettings", "gravity": [0, -9.81, 0], "ignoreCollisions": [{"a": 8, "b": 9}]}`.
/// The physics system reads `resources/PhysicsSettings.json` when it starts, if present.
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/math/vector3.h"

namespace boxer {

/// Two layers whose colliders never touch each other.
struct LayerPair {
  int a = 0;
  int b = 0;
};

class PhysicsSettings : public DataAsset {
 public:
  Vector3 gravity{0, -9.81f, 0};
  std::vector<LayerPair> ignoreCollisions;
  /// Constraint solver passes per step.
  int solverIterations = 10;

  /// Rejects layers outside 0..31 and fewer than one solver pass.
  std::string OnLoaded() override;
};

}  // namespace boxer

#pragma once
/// The character's body growth: a strength from 0 to 1 that scales a set of
/// bones, each with its own weight and axes. Every write sets the scales
/// absolutely, so the bones never drift.
#include <vector>

#include "platform/core/component.h"
#include "player/bone_config.h"

namespace boxer {

class TypeRegistry;

class FXKangaroo : public Component {
 public:
  /// Scale factor a bone of weight 1 reaches at full strength.
  float maxValue = 1;
  std::vector<BoneConfig> boneConfigs;

  float Strongness() const { return strongness; }
  /// Clamps to 0..1, stores, and rescales every configured bone at once.
  void SetStrongness(float value);
  float MaxValue() const { return maxValue; }
  /// Stores the factor and rescales the bones at the current strength.
  void SetMaxValue(float value);

  static void Register(TypeRegistry& r);

 private:
  float strongness = 0;
};

}  // namespace boxer

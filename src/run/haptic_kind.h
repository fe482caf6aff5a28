#pragma once
#include <cstdint>

namespace boxer {

/// The haptic patterns a button or the click area asks for; the values match
/// the haptics service's patterns one for one.
enum class HapticKind : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

}  // namespace boxer

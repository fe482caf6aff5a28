#pragma once
#include <cstdint>

namespace boxer {

/// The vibration patterns the haptics service can play.
enum class HapticPattern : int32_t {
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

/// The pattern's name ("LightImpact"); "Unknown" outside the list.
const char* HapticPatternName(HapticPattern p);

}  // namespace boxer

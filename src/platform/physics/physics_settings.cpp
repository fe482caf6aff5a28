/*
 * Validates loaded settings, stopping at the first error; an empty string means they passed.
 */
#include "platform/physics/physics_settings.h"

#include <string>

namespace boxer {

std::string PhysicsSettings::OnLoaded() {
  for (size_t i = 0; i < ignoreCollisions.size(); ++i) {
    const LayerPair& p = ignoreCollisions[i];
    // Layers select bits in 32-bit masks, hence the upper limit of 31.
    if (p.a < 0 || p.a > 31 || p.b < 0 || p.b > 31)
      return "ignoreCollisions[" + std::to_string(i) + "]: layers are 0..31";
  }
  if (solverIterations < 1) return "solverIterations must be at least 1";
  return {};
}

}  // namespace boxer

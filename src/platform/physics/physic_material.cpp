/*
 * Checks a loaded material's ranges, returning the first error or an empty string.
 */
#include "platform/physics/physic_material.h"

namespace boxer {

std::string PhysicMaterial::OnLoaded() {
  if (dynamicFriction < 0 || staticFriction < 0) return "friction must not be negative";
  if (bounciness < 0 || bounciness > 1) return "bounciness must be between 0 and 1";
  return {};
}

}  // namespace boxer

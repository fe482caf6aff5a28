#pragma once
/// Procedural constraints (aim, two-bone reach) layered over a character's
/// animator. Only its enabled flag matters so far: a ragdoll switches it off
/// so the constraints stop fighting the physics.
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class ConstraintRig : public Component {
 public:
  /// How strongly the constraints override the animation, 0..1.
  float weight = 1;

  static void Register(TypeRegistry& r);
};

}  // namespace boxer

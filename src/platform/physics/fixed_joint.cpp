/*
 * Supplies the Bullet constraint that locks two bodies together, and registers the component type,
 * which has no fields of its own.
 */
#include "platform/physics/fixed_joint.h"

#include "platform/content/reflect.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

namespace boxer {

std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody& a, btRigidBody& b,
                                                     const btTransform& frameA,
                                                     const btTransform& frameB) const {
  // Both frames are already in centre-of-mass space, so they pass through unchanged.
  return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

void FixedJoint::Register(TypeRegistry& r) {
  RegisterComponent<FixedJoint, Joint>(r, "FixedJoint");
}

}  // namespace boxer

/*
 * Builds a Bullet hinge from the shared joint frames, with optional angle limits, and registers
 * the limit fields.
 */
#include "platform/physics/hinge_joint.h"

#include "platform/content/reflect.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "platform/math/mathf.h"

namespace boxer {

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& a, btRigidBody& b,
                                                     const btTransform& frameA,
                                                     const btTransform& frameB) const {
  // Joint frames carry the axis on X; Bullet's hinge turns about Z.
  btTransform zToX(btQuaternion(btVector3(0, 1, 0), Mathf::PI * 0.5f));
  // Multiplying on the right turns only the frame's axes and leaves its origin at the anchor.
  auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA * zToX, frameB * zToX);
  // Bullet takes radians, so the default 90 becomes about 1.571. Without this call the hinge turns
  // freely.
  if (useLimits) hinge->setLimit(minAngle * Mathf::Deg2Rad, maxAngle * Mathf::Deg2Rad);
  return hinge;
}

void HingeJoint::Register(TypeRegistry& r) {
  RegisterComponent<HingeJoint, Joint>(r, "HingeJoint")
      .Field("useLimits", &HingeJoint::useLimits)
      .Field("minAngle", &HingeJoint::minAngle)
      .Field("maxAngle", &HingeJoint::maxAngle);
}

}  // namespace boxer

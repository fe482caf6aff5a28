#include "platform/physics/character_joint.h"

#include "platform/content/reflect.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace boxer {

std::unique_ptr<btTypedConstraint> CharacterJoint::Build(btRigidBody& a, btRigidBody& b,
                                                         const btTransform& frameA,
                                                         const btTransform& frameB) const {
  // Bullet's twist limit is symmetric: turn body a's frame to the middle of the
  // allowed range so [low, high] becomes mid ± half.
  float low = std::min(lowTwistLimit, highTwistLimit),
        high = std::max(lowTwistLimit, highTwistLimit);
  float mid = (low + high) * 0.5f * Mathf::Deg2Rad;
  float halfTwist = std::max(0.001f, (high - low) * 0.5f * Mathf::Deg2Rad);
  btTransform turnedA = frameA * btTransform(btQuaternion(btVector3(1, 0, 0), mid));
  auto joint = std::make_unique<btConeTwistConstraint>(a, b, turnedA, frameB);
  // Frame Z is the swing axis (Bullet's swing span 1), frame Y the third axis.
  float s1 = std::clamp(std::fabs(swing1Limit), 0.1f, 177.0f) * Mathf::Deg2Rad;
  float s2 = std::clamp(std::fabs(swing2Limit), 0.1f, 177.0f) * Mathf::Deg2Rad;
  joint->setLimit(s1, s2, halfTwist);
  return joint;
}

void CharacterJoint::Register(TypeRegistry& r) {
  RegisterComponent<CharacterJoint, Joint>(r, "CharacterJoint")
      .Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .Field("swing1Limit", &CharacterJoint::swing1Limit)
      .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

}  // namespace boxer

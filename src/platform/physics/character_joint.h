#pragma once
#include "platform/physics/joint.h"

namespace boxer {

class TypeRegistry;

/// A ball joint with a twist about `axis` limited to [lowTwistLimit, highTwistLimit]
/// and a swing cone of swing1Limit about `swingAxis` and swing2Limit about the
/// third axis (degrees). Made for ragdoll limbs.
class CharacterJoint : public Joint {
 public:
  static void Register(TypeRegistry& r);

  Vector3 swingAxis = Vector3::up();
  float lowTwistLimit = -20;
  float highTwistLimit = 70;
  float swing1Limit = 40;
  float swing2Limit = 40;

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                           const btTransform& frameA,
                                           const btTransform& frameB) const override;
  Vector3 SecondaryAxis() const override { return swingAxis; }
};

}  // namespace boxer

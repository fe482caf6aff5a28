#pragma once
#include "platform/physics/joint.h"

namespace boxer {

/// A hinge about `axis`; with useLimits the angle stays within [minAngle, maxAngle] degrees.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -90;
  float maxAngle = 90;

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                           const btTransform& frameA,
                                           const btTransform& frameB) const override;
};

}  // namespace boxer

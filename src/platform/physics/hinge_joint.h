#pragma once
#include "platform/physics/joint.h"

namespace boxer {

class TypeRegistry;

/// A hinge about `axis`; with useLimits the angle stays within [minAngle, maxAngle] degrees.
class HingeJoint : public Joint {
 public:
  static void Register(TypeRegistry& r);

  bool useLimits = false;
  float minAngle = -90;
  float maxAngle = 90;

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                           const btTransform& frameA,
                                           const btTransform& frameB) const override;
};

}  // namespace boxer

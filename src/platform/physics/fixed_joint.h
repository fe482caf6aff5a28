#pragma once
#include "platform/physics/joint.h"

namespace boxer {

/// Holds two bodies (or a body and the world) in their relative pose.
class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                           const btTransform& frameA,
                                           const btTransform& frameB) const override;
};

}  // namespace boxer

#pragma once
#include "platform/physics/joint.h"

namespace boxer {

class TypeRegistry;

/// Holds two bodies (or a body and the world) in their relative pose.
class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                           const btTransform& frameA,
                                           const btTransform& frameB) const override;

 public:
  static void Register(TypeRegistry& r);
};

}  // namespace boxer

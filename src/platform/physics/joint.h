#pragma once
/// Base of the joints that tie a rigid body (on the same object) to another
/// body, or to the world when `connectedBody` was never set. The joint is made
/// at the first physics step where both bodies are simulated, from their poses
/// at that moment; it is dropped while either body is not simulated and made
/// again when both are back. A set `connectedBody` that has been destroyed
/// leaves the joint inactive.
#include <limits>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics/world_ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace boxer {

class TypeRegistry;

class Rigidbody;

class Joint : public Component {
 public:
  static void Register(TypeRegistry& r);

  Joint();
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  /// Joint position in this object's local space.
  Vector3 anchor;
  /// Main axis in this object's local space (the hinge axis, the twist axis).
  Vector3 axis = Vector3::right();
  /// Take the connected body's anchor from where `anchor` lies when the joint is made.
  bool autoConfigureConnectedAnchor = true;
  /// The anchor in the connected body's local space when not auto-configured.
  Vector3 connectedAnchor;
  /// Collisions between the two joined bodies (off by default).
  bool enableCollision = false;
  /// Impulse-based break threshold in newtons; infinity never breaks.
  float breakForce = std::numeric_limits<float>::infinity();

  /// True while the joint holds its bodies in the simulation.
  bool isActive() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Makes the Bullet constraint between a and b (b may be the fixed world
  /// body) with frames given in each body's centre-of-mass space.
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                                   const btTransform& frameA,
                                                   const btTransform& frameB) const = 0;
  /// Secondary axis that orients the frame (the swing axis for a character joint).
  virtual Vector3 SecondaryAxis() const { return Vector3::up(); }

 private:
  friend class PhysicsWorld;
  WorldRef world_;
  int slot_ = -1;
  std::unique_ptr<btTypedConstraint> constraint_;
};

}  // namespace boxer

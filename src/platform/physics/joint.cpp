/*
 * Ties the component's lifetime to its physics world: enabling adds the joint, while disabling or
 * destroying removes it.
 */
#include "platform/physics/joint.h"

#include "platform/content/reflect.h"
#include "platform/physics/rigidbody.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace boxer {

Joint::Joint() = default;

Joint::~Joint() {
  // Either lookup can yield null when the engine, system or world is already gone, and then there
  // is nothing to remove.
  if (PhysicsSystem* sys = PhysicsSystem::Find())
    if (PhysicsWorld* w = sys->Resolve(world_)) w->RemoveJoint(*this);
}

void Joint::OnEnable() {
  // A slot of 0 or more means the joint is already listed, so it is not added twice.
  if (slot_ < 0) gameObject().scene().Extension<PhysicsWorld>().AddJoint(*this);
}

void Joint::OnDisable() {
  if (PhysicsSystem* sys = PhysicsSystem::Find())
    if (PhysicsWorld* w = sys->Resolve(world_)) w->RemoveJoint(*this);
}

bool Joint::isActive() const {
  // Bullet disables a constraint whose breaking threshold is exceeded, so a broken joint reads as
  // inactive.
  return constraint_ && constraint_->isEnabled();
}

void Joint::Register(TypeRegistry& r) {
  RegisterComponent<Joint>(r, "Joint")
      .Field("connectedBody", &Joint::connectedBody)
      .Field("anchor", &Joint::anchor)
      .Field("axis", &Joint::axis)
      .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
      .Field("connectedAnchor", &Joint::connectedAnchor)
      .Field("enableCollision", &Joint::enableCollision)
      .Field("breakForce", &Joint::breakForce);
}

}  // namespace boxer

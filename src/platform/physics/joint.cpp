#include "platform/physics/joint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace boxer {

Joint::Joint() = default;

Joint::~Joint() {
  if (PhysicsSystem* sys = PhysicsSystem::Find())
    if (PhysicsWorld* w = sys->Resolve(world_)) w->RemoveJoint(*this);
}

void Joint::OnEnable() {
  if (slot_ < 0) gameObject().scene().Extension<PhysicsWorld>().AddJoint(*this);
}

void Joint::OnDisable() {
  if (PhysicsSystem* sys = PhysicsSystem::Find())
    if (PhysicsWorld* w = sys->Resolve(world_)) w->RemoveJoint(*this);
}

bool Joint::isActive() const {
  return constraint_ && constraint_->isEnabled();
}

}  // namespace boxer

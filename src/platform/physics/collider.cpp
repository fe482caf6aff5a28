/*
 * Ties a collider's lifetime to the physics world: enabling adds it to its scene's world, and
 * disabling or destroying removes it. Later lookups resolve world_ through the physics system and
 * accept null at either step.
 */
#include "platform/physics/collider.h"

#include "platform/content/reflect.h"
#include "platform/physics/physic_material.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_math.h"

namespace boxer {

Collider::Collider() = default;

// Repeats the removal done in OnDisable(), and does nothing when the system or the world can't be
// found.
Collider::~Collider() {
  if (PhysicsSystem* sys = PhysicsSystem::Find())
    if (PhysicsWorld* w = sys->Resolve(world_)) w->RemoveCollider(*this);
}

void Collider::OnEnable() {
  // A collider that already holds a slot is not added a second time.
  if (slot_ < 0) gameObject().scene().Extension<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsSystem* sys = PhysicsSystem::Find())
    if (PhysicsWorld* w = sys->Resolve(world_)) w->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsSystem* sys = PhysicsSystem::Find();
  PhysicsWorld* w = sys ? sys->Resolve(world_) : nullptr;
  return w ? w->AttachedBody(*this) : nullptr;
}

Vector3 Collider::WorldCenter() const {
  return transform().TransformPoint(center);
}

ShapeKey Collider::CurrentKey(bool withScale) const {
  ShapeKey k;
  k.kind = Kind();
  k.dims = Dims();
  k.center = center;
  // Without the scale this field stays zero, so compare only keys built with the same withScale
  // value.
  if (withScale) k.scale = shape_math::Abs(transform().lossyScale());
  return k;
}

void Collider::Register(TypeRegistry& r) {
  RegisterComponent<Collider>(r, "Collider")
      .Field("center", &Collider::center)
      .Field("isTrigger", &Collider::isTrigger)
      .Field("material", &Collider::material);
}

}  // namespace boxer

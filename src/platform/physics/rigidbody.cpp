/*
 * Connects a component's plain settings and calls to a Bullet body simulated by the scene's
 * PhysicsWorld. Enabling hands the component to that world, and disabling or destroying it takes
 * it out again; slot_ is negative while it is in no world. The velocity setters and force methods
 * pass their vectors through Mask, so frozen axes get nothing, and then wake the body.
 * AddExplosionForce only works out a vector and leaves the guards and the mode to AddForce.
 * Kinematic bodies ignore all of these writes.
 */
#include "platform/physics/rigidbody.h"

#include "platform/content/reflect.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace boxer {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Runs before the members are destroyed, so the world is told to let go while body_ and
  // compound_ still exist. The handle is resolved afresh because the system or the world may
  // already be gone.
  if (PhysicsSystem* sys = PhysicsSystem::Find())
    if (PhysicsWorld* w = sys->Resolve(world_)) w->RemoveBody(*this);
}

void Rigidbody::EnsureBody() {
  if (body_) return;
  compound_ = std::make_unique<btCompoundShape>();
  // Bullet keeps the raw shape pointer, so compound_ must outlive body_; declaring it first in the
  // class gives that order on destruction. With no motion state, poses have to be copied between
  // body and transform explicitly.
  btRigidBody::btRigidBodyConstructionInfo info(EffectiveMass(), nullptr, compound_.get(),
                                                btVector3(0.1f, 0.1f, 0.1f));
  body_ = std::make_unique<btRigidBody>(info);
}

void Rigidbody::OnEnable() {
  // A component that already holds a slot is not added a second time.
  if (slot_ < 0) gameObject().scene().Extension<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* sys = PhysicsSystem::Find())
    if (PhysicsWorld* w = sys->Resolve(world_)) w->RemoveBody(*this);
}

// With FreezePositionY set and rotation false, (1, 5, 2) comes back as (1, 0, 2); the rotation
// flags are tested only when rotation is true.
Vector3 Rigidbody::Mask(Vector3 v, bool rotation) const {
  using C = RigidbodyConstraints;
  C k = constraints;
  if (HasFlag(k, rotation ? C::FreezeRotationX : C::FreezePositionX)) v.x = 0;
  if (HasFlag(k, rotation ? C::FreezeRotationY : C::FreezePositionY)) v.y = 0;
  if (HasFlag(k, rotation ? C::FreezeRotationZ : C::FreezePositionZ)) v.z = 0;
  return v;
}

Vector3 Rigidbody::velocity() const {
  return body_ && slot_ >= 0 ? FromBt(body_->getLinearVelocity()) : Vector3{};
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!body_ || isKinematic) return;
  body_->setLinearVelocity(ToBt(Mask(v, false)));
  // Bullet does not move a sleeping body, so the new velocity would have no effect without this.
  // Passing true wakes it even while Bullet still flags it as kinematic.
  body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ && slot_ >= 0 ? FromBt(body_->getAngularVelocity()) : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!body_ || isKinematic) return;
  body_->setAngularVelocity(ToBt(Mask(w, true)));
  body_->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!body_ || slot_ < 0 || isKinematic) return;
  // Instant changes use this component's own mass and constraints, so they are
  // right even before the next step has applied new settings to Bullet.
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(ToBt(Mask(force, false)));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass during the step, so multiplying first cancels that: 3 m/s² on mass
      // 2 becomes a force of 6.
      body_->applyCentralForce(ToBt(Mask(force * EffectiveMass(), false)));
      break;
    case ForceMode::Impulse:
      // An impulse of 10 on mass 4 adds 2.5 m/s, which velocity() reports at once.
      body_->setLinearVelocity(body_->getLinearVelocity() +
                               ToBt(Mask(force / EffectiveMass(), false)));
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(Mask(force, false)));
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!body_ || slot_ < 0 || isKinematic) return;
  btVector3 t = ToBt(Mask(torque, true));
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Inverting the world-space inverse inertia gives the inertia, which turns an angular
      // acceleration into the torque that produces it.
      body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t);
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  Vector3 com = worldCenterOfMass();
  float distance = (com - center).Magnitude();
  // Beyond the radius the fall-off would turn negative and pull the body inwards.
  if (radius > 0 && distance > radius) return;
  // Lowering the apparent centre tilts the push upwards.
  Vector3 from = center - Vector3::up() * upwardsModifier;
  Vector3 dir = (com - from).Normalized();
  // The centre of mass coincides with the lowered centre, which leaves no direction to push in.
  if (dir.SqrMagnitude() == 0) dir = Vector3::up();
  // Distance is taken to the real centre, not the lowered one: force 100 with radius 10 at
  // distance 4 gives 0.6, so 60.
  float falloff = radius > 0 ? 1 - distance / radius : 1;
  AddForce(dir * (force * falloff), mode);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  Transform& t = transform();
  // Only rotation and position are applied, so com_ must already include the object's scale.
  return t.position() + t.rotation() * com_;
}

bool Rigidbody::IsSleeping() const {
  return body_ && slot_ >= 0 && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (body_ && !isKinematic) body_->activate(true);
}

void Rigidbody::Sleep() {
  if (!body_ || isKinematic) return;
  // Cleared first so that the body does not resume its old motion when it is woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::Register(TypeRegistry& r) {
  RegisterComponent<Rigidbody>(r, "Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
      .Method("AddForce", &Rigidbody::AddForce)
      .Method("AddTorque", &Rigidbody::AddTorque)
      .Method("AddExplosionForce", &Rigidbody::AddExplosionForce)
      .Method("SetVelocity", &Rigidbody::SetVelocity)
      .Method("WakeUp", &Rigidbody::WakeUp)
      .Method("Sleep", &Rigidbody::Sleep);
}

}  // namespace boxer

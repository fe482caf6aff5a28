#pragma once
/// A simulated body. Its colliders are the enabled colliders on its object and
/// on descendants that have no nearer rigid body. Dynamic bodies move under
/// gravity, forces and contacts and write their pose back to the transform
/// after each physics step; kinematic bodies move only when their transform
/// is written. A transform write is a teleport honoured at the next step and
/// keeps the body's velocity.
///
/// The settings below are plain fields: changes are applied at the next step.
#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_enums.h"
#include "platform/physics/world_ref.h"

class btRigidBody;
class btCompoundShape;

namespace boxer {

class TypeRegistry;

class PhysicsWorld;

class Rigidbody : public Component {
 public:
  static void Register(TypeRegistry& r);

  Rigidbody();
  ~Rigidbody() override;

  /// Kilograms; values at or below zero are treated as a tiny positive mass.
  float mass = 1;
  /// Linear slowing per second (0 none); v shrinks by 1 / (1 + drag * dt) each step.
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  /// World axes along which the body may not move or about which it may not turn.
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  /// Linear velocity in m/s (zero while not simulated).
  Vector3 velocity() const;
  /// Sets the linear velocity at once (frozen axes stay zero). Ignored on a kinematic body.
  void SetVelocity(Vector3 v);
  /// Angular velocity in radians per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);

  /// Adds a force (newtons, or m/s² for Acceleration) acting over the next
  /// step, or an instant change (impulse in N·s, or m/s for VelocityChange).
  /// Ignored on a kinematic body and while the body is not simulated.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// As AddForce, for rotation (N·m, N·m·s, rad/s², rad/s).
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from center: the direction runs from center lowered by
  /// upwardsModifier to the body's centre of mass; the strength falls linearly
  /// from force at the centre to zero at radius (radius 0: no fall-off). A body
  /// whose centre of mass lies farther than radius from center gets nothing.
  void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// Centre of mass in world space.
  Vector3 worldCenterOfMass() const;
  /// True when the simulation has put the body to rest.
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  void EnsureBody();
  float EffectiveMass() const { return mass > 1e-7f ? mass : 1e-7f; }
  Vector3 Mask(Vector3 v, bool rotation) const;

  struct Applied {
    float mass = -1, drag = -1, angularDrag = -1, dt = 0;
    bool useGravity = false, isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    Vector3 gravity;
    bool valid = false;
  };

  WorldRef world_;
  int slot_ = -1;
  Vector3 com_;  // centre of mass in the object's rotation frame, relative to its origin
  Applied applied_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
};

}  // namespace boxer

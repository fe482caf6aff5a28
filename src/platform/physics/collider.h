#pragma once
/// Base of the box, sphere and capsule colliders. A collider belongs to the
/// nearest enabled rigid body on its object or above it (several colliders make
/// one compound body); without one it is static, and moving its transform
/// teleports it at the next physics step. A trigger reports overlaps instead of
/// pushing things apart.
#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector3.h"
#include "platform/physics/world_ref.h"

class btCollisionShape;
class btCollisionObject;

namespace boxer {

class TypeRegistry;

class PhysicMaterial;
class Rigidbody;
class PhysicsWorld;

/// What a shape is made from; a change rebuilds the Bullet shape.
struct ShapeKey {
  int kind = 0;
  Vector3 dims;    // unscaled shape parameters
  Vector3 center;  // in the collider's object space
  Vector3 scale;   // the object's world scale the shape was built at
  bool operator==(const ShapeKey&) const = default;
};

class Collider : public Component {
 public:
  static void Register(TypeRegistry& r);

  Collider();
  ~Collider() override;

  /// Centre of the shape in the object's local space (scaled with the object).
  Vector3 center;
  /// Reports OnTriggerEnter/Exit instead of solid contacts; may change at run time.
  bool isTrigger = false;
  /// Friction and bounciness; null uses the default (friction 0.6, no bounce).
  std::shared_ptr<PhysicMaterial> material;

  /// The rigid body this collider moves with, or null when static or not simulated.
  /// Valid this frame.
  Rigidbody* attachedRigidbody() const;

  /// Shape centre in world space.
  Vector3 WorldCenter() const;
  /// True when the shape, as posed now by its transform, overlaps the sphere.
  virtual bool OverlapsSphere(Vector3 worldCenter, float radius) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// The unscaled parameters of this shape kind (size, radius, height, axis).
  virtual Vector3 Dims() const = 0;
  virtual int Kind() const = 0;
  /// A new Bullet shape at the given absolute world scale. Owned by the caller.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  ShapeKey CurrentKey(bool withScale) const;

  WorldRef world_;
  int slot_ = -1;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own proxy while static or a trigger
};

}  // namespace boxer

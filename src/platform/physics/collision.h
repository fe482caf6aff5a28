#pragma once
/// What a solid-contact callback learns about the other side of the contact.
/// Passed by reference for the length of the callback only.
#include <string>

#include "platform/math/vector3.h"

namespace boxer {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct Collision {
  /// The other collider of the pair.
  Collider* collider = nullptr;
  /// The rigid body the other collider belongs to, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// A contact point in world space (zero for an exit).
  Vector3 point;
  /// Contact normal in world space, pointing from the other collider towards this side.
  Vector3 normal;
  /// This side's velocity minus the other's at the time of the step (m/s).
  Vector3 relativeVelocity;

  /// The other collider's object.
  GameObject& gameObject() const;
  Transform& transform() const;
  /// Name and tag of the other collider's object.
  const std::string& name() const;
  const std::string& tag() const;
};

}  // namespace boxer

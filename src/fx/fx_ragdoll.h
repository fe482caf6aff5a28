#pragma once
/// Switches a skinned character between animated and physically simulated
/// (ragdoll), knocking loose copies of its detachable parts off when the
/// ragdoll goes on; and two set-up operations that collect or strip the body
/// parts, used while content is prepared.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_enums.h"

namespace boxer {

class Animator;
class ConstraintRig;
class Rigidbody;
class Transform;
class TypeRegistry;

class FXRagdoll : public Component {
 public:
  /// The character's animator; FindObjects fills it when empty.
  Ref<Animator> animator;
  /// Procedural constraints over the animator; may be empty.
  Ref<ConstraintRig> constraintRig;
  /// The ragdoll's body parts; each has a collider on its own object.
  std::vector<Ref<Rigidbody>> rigidbodies;
  /// Parts that fly off as loose copies when the ragdoll goes on; each active
  /// one carries a rigid body.
  std::vector<Ref<GameObject>> detachableObjects;
  /// Root below which FindObjects collects the body parts.
  Ref<Transform> rigRoot;

  bool GetIsKinematic() const { return isKinematic; }
  /// Stores v; every body becomes kinematic (true) or simulated (false).
  void SetIsKinematic(bool v);
  bool GetIsTrigger() const { return isTrigger; }
  /// Stores v; the collider beside every body becomes a trigger (true) or solid.
  void SetIsTrigger(bool v);
  CollisionDetectionMode GetCollisionDetecionMode() const { return collisionDetecionMode; }
  /// Stores m and gives it to every body.
  void SetCollisionDetecionMode(CollisionDetectionMode m);
  bool GetEnableRagdoll() const { return enableRagdoll; }
  /// Ragdoll on: simulated solid parts, animator and rig off, and a loose copy
  /// of each detachable up to the first inactive one (the originals hide).
  /// Off: kinematic trigger parts, animator and rig on, detachables shown again.
  void SetEnableRagdoll(bool v);

  /// Refills rigidbodies from rigRoot and its active descendants (hierarchy
  /// order), and takes this object's animator when none is set. Nothing
  /// happens without a rigRoot.
  void FindObjects();
  /// Removes at once, from every body's object, its collider, its joint and
  /// its rigid body. The list itself is left as it is.
  void RemoveAll();

  static void Register(TypeRegistry& r);

 private:
  bool isKinematic = false;
  bool isTrigger = false;
  CollisionDetectionMode collisionDetecionMode = CollisionDetectionMode::Discrete;
  bool enableRagdoll = false;  // not saved: a loaded character is animated
};

}  // namespace boxer

/*
 * Describes the physics enums, assets, records and components to the type registry, which is how
 * content refers to them by name. Enums and assets are described here, while components add
 * themselves through their own Register functions.
 */
#include "platform/physics/physics_types.h"

#include "platform/content/reflect.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace boxer {

void RegisterPhysicsTypes(TypeRegistry& r) {
  // These numbers repeat the enum's values by hand and must change with them; Acceleration is 5,
  // not the next number in sequence.
  RegisterEnum<ForceMode>(
      r, "ForceMode", {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}});
  RegisterEnum<CollisionDetectionMode>(
      r, "CollisionDetectionMode",
      {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}});
  // The combined names are sums of the single flags: 14 is 2 + 4 + 8, 112 is 16 + 32 + 64, and 126
  // is 14 + 112.
  RegisterEnum<RigidbodyConstraints>(r, "RigidbodyConstraints",
                                     {{"None", 0},
                                      {"FreezePositionX", 2},
                                      {"FreezePositionY", 4},
                                      {"FreezePositionZ", 8},
                                      {"FreezeRotationX", 16},
                                      {"FreezeRotationY", 32},
                                      {"FreezeRotationZ", 64},
                                      {"FreezePosition", 14},
                                      {"FreezeRotation", 112},
                                      {"FreezeAll", 126}});
  RegisterEnum<PhysicMaterialCombine>(
      r, "PhysicMaterialCombine",
      {{"Average", 0}, {"Minimum", 1}, {"Multiply", 2}, {"Maximum", 3}});

  RegisterAsset<PhysicMaterial>(r, "PhysicMaterial")
      .Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
      .Field("staticFriction", &PhysicMaterial::staticFriction)
      .Field("bounciness", &PhysicMaterial::bounciness)
      .Field("frictionCombine", &PhysicMaterial::frictionCombine)
      .Field("bounceCombine", &PhysicMaterial::bounceCombine);
  // LayerPair is the element type of ignoreCollisions, so its two fields need describing as well.
  RegisterRecord<LayerPair>(r, "LayerPair").Field("a", &LayerPair::a).Field("b", &LayerPair::b);
  // PhysicsSystem's constructor looks this type up by the same string; if the name changes only
  // here, the settings file is skipped without an error.
  RegisterAsset<PhysicsSettings>(r, "PhysicsSettings")
      .Field("gravity", &PhysicsSettings::gravity)
      .Field("ignoreCollisions", &PhysicsSettings::ignoreCollisions)
      .Field("solverIterations", &PhysicsSettings::solverIterations);

  Rigidbody::Register(r);

  Collider::Register(r);
  BoxCollider::Register(r);
  SphereCollider::Register(r);
  CapsuleCollider::Register(r);

  // The base goes before the joints that name it as their parent when registering, such as
  // HingeJoint and FixedJoint.
  Joint::Register(r);
  CharacterJoint::Register(r);
  HingeJoint::Register(r);
  FixedJoint::Register(r);
}

}  // namespace boxer

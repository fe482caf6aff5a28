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
  RegisterEnum<ForceMode>(
      r, "ForceMode", {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}});
  RegisterEnum<CollisionDetectionMode>(
      r, "CollisionDetectionMode",
      {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}});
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
  RegisterRecord<LayerPair>(r, "LayerPair").Field("a", &LayerPair::a).Field("b", &LayerPair::b);
  RegisterAsset<PhysicsSettings>(r, "PhysicsSettings")
      .Field("gravity", &PhysicsSettings::gravity)
      .Field("ignoreCollisions", &PhysicsSettings::ignoreCollisions)
      .Field("solverIterations", &PhysicsSettings::solverIterations);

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

  RegisterComponent<Collider>(r, "Collider")
      .Field("center", &Collider::center)
      .Field("isTrigger", &Collider::isTrigger)
      .Field("material", &Collider::material);
  RegisterComponent<BoxCollider, Collider>(r, "BoxCollider")
      .Field("size", &BoxCollider::size, Positive<Vector3>());
  RegisterComponent<SphereCollider, Collider>(r, "SphereCollider")
      .Field("radius", &SphereCollider::radius, Positive<float>());
  RegisterComponent<CapsuleCollider, Collider>(r, "CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius, Positive<float>())
      .Field("height", &CapsuleCollider::height, Positive<float>())
      .Field("direction", &CapsuleCollider::direction);

  RegisterComponent<Joint>(r, "Joint")
      .Field("connectedBody", &Joint::connectedBody)
      .Field("anchor", &Joint::anchor)
      .Field("axis", &Joint::axis)
      .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
      .Field("connectedAnchor", &Joint::connectedAnchor)
      .Field("enableCollision", &Joint::enableCollision)
      .Field("breakForce", &Joint::breakForce);
  RegisterComponent<CharacterJoint, Joint>(r, "CharacterJoint")
      .Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .Field("swing1Limit", &CharacterJoint::swing1Limit)
      .Field("swing2Limit", &CharacterJoint::swing2Limit);
  RegisterComponent<HingeJoint, Joint>(r, "HingeJoint")
      .Field("useLimits", &HingeJoint::useLimits)
      .Field("minAngle", &HingeJoint::minAngle)
      .Field("maxAngle", &HingeJoint::maxAngle);
  RegisterComponent<FixedJoint, Joint>(r, "FixedJoint");
}

}  // namespace boxer

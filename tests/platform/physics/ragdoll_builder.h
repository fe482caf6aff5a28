#pragma once
/// A 10-part ragdoll built in code: pelvis, spine, chest, head, upper arms,
/// thighs and shins, each a rigid body with a capsule or box and a character
/// joint to its parent part. Parts are nested like a skeleton.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"

namespace boxer::test {

struct RagdollPart {
  const char* name;
  int parent;      // index into the parts, -1 for the root
  Vector3 offset;  // local position under the parent
  float radius, height;
  float mass;
  float centerY;  // capsule centre below (limbs) or above the joint
};

inline const std::vector<RagdollPart>& RagdollParts() {
  static const std::vector<RagdollPart> parts = {
      {"pelvis", -1, {0, 0, 0}, 0.15f, 0.4f, 3, 0},
      {"spine", 0, {0, 0.25f, 0}, 0.13f, 0.35f, 2, 0.1f},
      {"chest", 1, {0, 0.25f, 0}, 0.16f, 0.45f, 3, 0.15f},
      {"head", 2, {0, 0.35f, 0}, 0.12f, 0.3f, 1.5f, 0.12f},
      {"armL", 2, {-0.3f, 0.1f, 0}, 0.06f, 0.45f, 1, -0.22f},
      {"armR", 2, {0.3f, 0.1f, 0}, 0.06f, 0.45f, 1, -0.22f},
      {"thighL", 0, {-0.12f, -0.25f, 0}, 0.08f, 0.45f, 2, -0.22f},
      {"thighR", 0, {0.12f, -0.25f, 0}, 0.08f, 0.45f, 2, -0.22f},
      {"shinL", 6, {0, -0.45f, 0}, 0.07f, 0.45f, 1.5f, -0.22f},
      {"shinR", 7, {0, -0.45f, 0}, 0.07f, 0.45f, 1.5f, -0.22f},
  };
  return parts;
}

/// Builds the ragdoll with its pelvis at position; returns the parts in order.
inline std::vector<GameObject*> BuildRagdoll(Vector3 position, int layer = 0) {
  std::vector<GameObject*> made;
  for (const RagdollPart& p : RagdollParts()) {
    GameObject* g = GameObject::Create(p.name);
    g->SetLayer(layer);
    if (p.parent >= 0) {
      g->transform().SetParent(&made[p.parent]->transform(), false);
      g->transform().SetLocalPosition(p.offset);
    } else {
      g->transform().SetPosition(position);
    }
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass = p.mass;
    rb->angularDrag = 0.5f;
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->radius = p.radius;
    capsule->height = p.height;
    capsule->center = {0, p.centerY, 0};
    if (p.parent >= 0) {
      auto* joint = g->AddComponent<CharacterJoint>();
      joint->connectedBody = made[p.parent]->GetComponent<Rigidbody>();
      joint->axis = {0, 1, 0};
      joint->swingAxis = {1, 0, 0};
      joint->lowTwistLimit = -20;
      joint->highTwistLimit = 20;
      joint->swing1Limit = 30;
      joint->swing2Limit = 30;
    }
    made.push_back(g);
  }
  return made;
}

}  // namespace boxer::test

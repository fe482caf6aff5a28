#pragma once
/// The physics world's records of its members. Slots are reused; a serial,
/// unique within the world and never reused, tells a member from a later one
/// in the same slot, and gives the stable order of contact dispatch and queries.
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"

namespace boxer {

class Rigidbody;
class Joint;
class PhysicMaterial;

struct BodySlot {
  Ref<Rigidbody> ref;
  uint64_t serial = 0;
  bool live = false;
  bool kinematic = false;  // as applied to Bullet
  bool compoundDirty = false;
  int layer = 0;
  int depth = 0;                   // transform depth, parents are written back first
  uint64_t version = 0;            // transform worldVersion when last synced
  std::vector<uint32_t> solids;    // collider slots, in compound child order
  std::vector<uint32_t> triggers;  // trigger collider slots moving with the body
};

struct ColliderSlot {
  Ref<Collider> ref;
  uint64_t serial = 0;
  bool live = false;
  bool placed = false;
  bool trigger = false;  // as placed
  bool awake = false;    // synced every step (listed in the world's awake list)
  int body = -1;         // body slot it belongs to, or -1 when static
  int layer = 0;
  uint64_t version = 0;
  Vector3 at;                                // world position when last placed or posed
  ShapeKey shape;                            // what the Bullet shape was built from
  const PhysicMaterial* material = nullptr;  // identity only, never dereferenced
};

struct JointSlot {
  Ref<Joint> ref;
  bool live = false;
  bool built = false;
  int bodyA = -1;
  int bodyB = -1;  // -1: the world
};

/// Packs a member into a Bullet object's user index: slot and whether it is a body.
inline int ProxyIndex(uint32_t slot, bool body) {
  return int(slot << 1) | (body ? 1 : 0);
}
inline bool ProxyIsBody(int index) {
  return index & 1;
}
inline uint32_t ProxySlot(int index) {
  return uint32_t(index) >> 1;
}

}  // namespace boxer

#pragma once
/// The rigid-body world of one scene (`scene.Extension<PhysicsWorld>()`), made
/// when its first collider or body is enabled and dropped with the scene, so a
/// scene load starts from a fresh world. Components join in OnEnable and leave
/// in OnDisable; the world holds them by handle and keeps no pointer to them.
///
/// A step: settings and teleports in (transform writes since the last step),
/// one Bullet step, dynamic poses written back parents first, then contact and
/// trigger callbacks from comparing this step's touching pairs with the last.
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_enums.h"
#include "platform/physics/physics_slots.h"
#include "platform/physics/world_ref.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace boxer {

class Engine;
class Scene;
class Collider;
class Rigidbody;
class Joint;
class PhysicsSystem;
class CollisionFilter;
class ContactTracker;

class PhysicsWorld : public SceneExtension {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  Scene& scene() const { return scene_; }
  WorldRef ref() const { return ref_; }

  // Membership, from the components' OnEnable / OnDisable.
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);

  /// One fixed step of dt seconds, with its contact callbacks.
  void Step(float dt);

  /// Appends the colliders whose shapes overlap the sphere and whose objects'
  /// layers are in mask, in the order they joined the world. Valid this frame.
  void OverlapSphere(Vector3 center, float radius, LayerMask mask,
                     std::vector<Collider*>& out) const;
  /// The body a collider belongs to, or null.
  Rigidbody* AttachedBody(const Collider& collider) const;

  /// Members and Bullet objects in the world (tests, bench).
  int bodyCount() const;
  int colliderCount() const;
  int bulletObjectCount() const;
  uint64_t stepCount() const { return steps_; }
  /// Makes room, once the scene is loaded, for what play adds.
  void PrepareForPlay();

 private:
  friend class CollisionFilter;
  friend class ContactTracker;

  uint32_t NewSlot(std::vector<uint32_t>& freeList, size_t size);
  int FindBodySlot(const Collider& c) const;
  void Place(uint32_t cslot, Collider& c, int body);
  void Unplace(uint32_t cslot, Collider& c);
  void FlushCompounds();
  void RebuildCompound(uint32_t bslot);
  void UpdateMass(uint32_t bslot, Rigidbody& rb);
  void ApplyBodySettings(uint32_t bslot, Rigidbody& rb, float dt);
  void SetBodyPose(Rigidbody& rb);
  void SetProxyPose(Collider& c);
  void ApplyMaterial(btCollisionObject& object, const Collider* c);
  void RebuildShape(uint32_t cslot, Collider& c);
  void ReaddBody(uint32_t bslot);
  void ReaddProxy(btCollisionObject& object);
  void RefilterAll();
  void TearDownJoint(uint32_t jslot);
  void BuildJoints(float dt);
  void SyncBodies(float dt);
  void SyncColliders();
  void SyncCollider(uint32_t slot);
  void JoinWaking();
  void Sleep(uint32_t slot);
  void Wake(uint32_t slot);
  void WakeSleepers(const Engine& engine);
  void SortSleepers();
  float SleeperKey(Vector3 p) const;
  void WriteBack();
  bool JointLinked(int bodyA, int bodyB) const;

  Scene& scene_;
  PhysicsSystem& system_;
  WorldRef ref_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<CollisionFilter> filter_;
  std::unique_ptr<ContactTracker> contacts_;

  std::vector<BodySlot> bodies_;
  std::vector<ColliderSlot> colliders_;
  std::vector<JointSlot> joints_;
  std::vector<uint32_t> freeBodies_, freeColliders_, freeJoints_;
  std::vector<uint32_t> writeOrder_;
  // The collider slots synced every step, in slot order: those on bodies and
  // the static ones near the camera (by serial, so an entry of a freed slot
  // drops out); the ones woken this step join them after it.
  struct AwakeCollider {
    uint32_t slot;
    uint64_t serial;
  };
  std::vector<AwakeCollider> awake_, waking_;
  // The static colliders asleep, with where they stood when they fell asleep.
  struct Sleeper {
    uint32_t slot;
    uint64_t serial;
    Vector3 at;
  };
  // Sorted along one world axis (the one they spread most along) up to
  // sorted_, the newly asleep after; may hold entries of the gone or woken.
  std::vector<Sleeper> sleepers_;
  size_t sorted_ = 0;
  int sleepAxis_ = 0;
  size_t asleep_ = 0;  // colliders asleep, each with one entry
  std::vector<uint32_t> scratch_;           // a removed body's colliders, while they move
  std::vector<Collider*> colliderScratch_;  // those below a body joining the world
  uint64_t nextSerial_ = 1;
  uint64_t settingsVersion_ = 0;
  uint64_t steps_ = 0;
  float lastDt_ = 0.02f;
};

}  // namespace boxer

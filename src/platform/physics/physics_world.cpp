/*
 * Keeps one scene's bodies, colliders and joints in slot tables and mirrors them into a Bullet
 * world. A joining component gets its slot number and the world's ref written into it, and the
 * table holds it by handle. A collider is placed in one of three ways: as a solid in the compound
 * of the nearest body above, as a kinematic trigger riding on that body, or as a static object.
 * Changing a body's solids marks its compound dirty, and FlushCompounds must run before a shape it
 * points to is destroyed. Taking an object out and adding it back makes Bullet filter its pairs
 * afresh.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/collision_filter.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace boxer {

namespace {

// Friction and bounciness combine as the stronger of the two materials' modes
// asks; the mode of each object travels in its user index 2.
int CombineCode(const PhysicMaterial* m) {
  // The friction mode takes the low four bits and the bounce mode the bits above, so modes 2 and 1
  // pack to 2 | 16 = 18. No material packs to 0.
  if (!m) return 0;
  return int(m->frictionCombine) | (int(m->bounceCombine) << 4);
}

// The mode with the larger enum value wins, so the order of the two objects does not matter. With
// 0.4 and 0.8, Multiply gives 0.32, Maximum 0.8 and the default branch 0.6.
btScalar Combine(int modeA, int modeB, btScalar a, btScalar b) {
  switch (std::max(modeA, modeB)) {
    case int(PhysicMaterialCombine::Minimum):
      return std::min(a, b);
    case int(PhysicMaterialCombine::Multiply):
      return a * b;
    case int(PhysicMaterialCombine::Maximum):
      return std::max(a, b);
    default:
      return (a + b) * 0.5f;
  }
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return Combine(a->getUserIndex2() & 15, b->getUserIndex2() & 15, a->getFriction(),
                 b->getFriction());
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return Combine(a->getUserIndex2() >> 4, b->getUserIndex2() >> 4, a->getRestitution(),
                 b->getRestitution());
}

// Every collider of g's tree, active or not, in tree order.
void CollectColliders(const GameObject& g, std::vector<Collider*>& out) {
  g.GetComponents(out);
  for (Transform* c : g.transform().children()) CollectColliders(c->gameObject(), out);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), system_(Engine::Current().System<PhysicsSystem>()) {
  BulletMemory::Install();  // before the first Bullet object
  ref_ = system_.Register(*this);
  // Both callbacks are globals of Bullet, shared by the worlds of the process, so a further world
  // sets the same functions again.
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  filter_ = std::make_unique<CollisionFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(ToBt(system_.gravity()));
  // Static objects are moved only by teleports, which update their bounds then.
  world_->setForceUpdateAllAabbs(false);
  contacts_ = std::make_unique<ContactTracker>();
  bodies_.reserve(256);
  colliders_.reserve(512);
  awake_.reserve(512);
  waking_.reserve(512);
  sleepers_.reserve(4096);
  joints_.reserve(64);
  freeBodies_.reserve(256);
  freeColliders_.reserve(512);
  freeJoints_.reserve(64);
  writeOrder_.reserve(256);
  settingsVersion_ = system_.settingsVersion();
}

void PhysicsWorld::PrepareForPlay() {
  // Room for what play adds to a loaded world: pooled debris and a ragdoll
  // joining it, every collider awake at once, contacts at a wall and at the boss.
  constexpr size_t kPlayBodies = 64, kPlayColliders = 128;
  bodies_.reserve(bodies_.size() + 2 * kPlayBodies);
  colliders_.reserve(colliders_.size() + kPlayColliders);
  freeBodies_.reserve(bodies_.capacity());
  freeColliders_.reserve(colliders_.capacity());
  writeOrder_.reserve(bodies_.capacity());
  awake_.reserve(colliders_.capacity());
  waking_.reserve(colliders_.capacity());
  sleepers_.reserve(2 * colliders_.capacity() + 64);  // entries of the woken wait for a sweep
  scratch_.reserve(kPlayColliders);
  colliderScratch_.reserve(kPlayColliders);
  // Spare body slots, their lists ready, are taken after every freed one, in
  // the order appending would have given.
  const size_t first = bodies_.size();
  bodies_.resize(first + kPlayBodies);
  // NewSlot pops from the back, so entries put at the front are taken last. With first = 10 the
  // loop writes 73 down to 10 at indices 0 to 63, and slot 10 is handed out before 11.
  freeBodies_.insert(freeBodies_.begin(), kPlayBodies, 0);
  for (size_t i = 0; i < kPlayBodies; ++i) freeBodies_[i] = uint32_t(first + kPlayBodies - 1 - i);
  for (BodySlot& b : bodies_) b.solids.reserve(16), b.triggers.reserve(4);
  contacts_->Reserve(colliders_.capacity());
}

PhysicsWorld::~PhysicsWorld() {
  // Members normally leave in OnDisable before their scene goes; whatever is
  // left is taken out of Bullet here and told it is no longer simulated.
  for (uint32_t j = 0; j < joints_.size(); ++j)
    if (joints_[j].live) {
      // Joints go first: tearing one down may readd one of its bodies, which must still be in the
      // world.
      TearDownJoint(j);
      if (Joint* joint = joints_[j].ref.Get()) joint->slot_ = -1, joint->world_ = {};
    }
  for (uint32_t c = 0; c < colliders_.size(); ++c)
    if (colliders_[c].live)
      if (Collider* col = colliders_[c].ref.Get()) {
        if (col->object_ && col->object_->getBroadphaseHandle())
          world_->removeCollisionObject(col->object_.get());
        col->slot_ = -1, col->world_ = {};
      }
  for (uint32_t b = 0; b < bodies_.size(); ++b)
    if (bodies_[b].live)
      if (Rigidbody* rb = bodies_[b].ref.Get()) {
        world_->removeRigidBody(rb->body_.get());
        auto empty = std::make_unique<btCompoundShape>();
        // The body is pointed at the empty compound before the move below destroys the old one, so
        // it keeps no pointer to a freed compound or a collider's shape.
        rb->body_->setCollisionShape(empty.get());
        rb->compound_ = std::move(empty);
        rb->slot_ = -1, rb->world_ = {};
      }
  // Members are destroyed in reverse order of declaration, which would take filter_ before world_.
  // Resetting the world here lets it go while the filter, solver, broadphase and dispatcher still
  // exist.
  world_.reset();
  system_.Unregister(ref_);
}

// Returns the slot at the back of the free list, or size itself when the list is empty; a result
// equal to size tells the caller to append an entry.
uint32_t PhysicsWorld::NewSlot(std::vector<uint32_t>& freeList, size_t size) {
  if (freeList.empty()) return uint32_t(size);
  uint32_t s = freeList.back();
  freeList.pop_back();
  return s;
}

int PhysicsWorld::bodyCount() const {
  return int(std::count_if(bodies_.begin(), bodies_.end(), [](auto& b) { return b.live; }));
}
int PhysicsWorld::colliderCount() const {
  return int(std::count_if(colliders_.begin(), colliders_.end(), [](auto& c) { return c.live; }));
}
int PhysicsWorld::bulletObjectCount() const {
  return world_->getNumCollisionObjects();
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody& rb) {
  assert(rb.slot_ < 0);
  rb.EnsureBody();
  uint32_t s = NewSlot(freeBodies_, bodies_.size());
  if (s == bodies_.size()) bodies_.emplace_back();
  BodySlot& b = bodies_[s];
  b.ref = Ref<Rigidbody>(rb);
  b.serial = nextSerial_++;
  b.live = true;
  b.solids.clear();
  b.triggers.clear();
  b.layer = rb.gameObject().layer();
  b.version = rb.transform().worldVersion();
  b.depth = 0;
  for (Transform* t = rb.transform().parent(); t; t = t->parent()) ++b.depth;
  b.compoundDirty = true;
  rb.slot_ = int(s);
  rb.world_ = ref_;
  // An invalid record forces a full apply. Damping depends on the step length, so the last one is
  // used, and a step with another dt applies again.
  rb.applied_.valid = false;
  ApplyBodySettings(s, rb, lastDt_);
  // The pair filter reads the user index as soon as the body joins the broadphase.
  rb.body_->setUserIndex(ProxyIndex(s, true));
  world_->addRigidBody(rb.body_.get());
  // Colliders below that now have this as their nearest body move into it.
  std::vector<Collider*>& below = colliderScratch_;
  below.clear();
  CollectColliders(rb.gameObject(), below);
  // FindBodySlot stops at the first joined body going up, so a collider with another body nearer
  // to it keeps that one.
  for (Collider* c : below)
    if (c->slot_ >= 0 && c->world_ == ref_ && FindBodySlot(*c) == int(s)) {
      Unplace(uint32_t(c->slot_), *c);
      Place(uint32_t(c->slot_), *c, int(s));
    }
  FlushCompounds();
  SetBodyPose(rb);
}

// Joints on the body are torn down first, while both ends are still in Bullet. They stay
// registered with built cleared, so BuildJoints can make them again if the body comes back.
void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  uint32_t s = uint32_t(rb.slot_);
  for (uint32_t j = 0; j < joints_.size(); ++j)
    if (joints_[j].live && joints_[j].built &&
        (joints_[j].bodyA == int(s) || joints_[j].bodyB == int(s)))
      TearDownJoint(j);
  world_->removeRigidBody(rb.body_.get());
  // Cleared before the colliders move: FindBodySlot skips bodies without a slot, so its search
  // passes this one and goes on upward.
  rb.slot_ = -1;
  rb.world_ = {};
  BodySlot& b = bodies_[s];
  // Its colliders fall to the next body above, or become static.
  std::vector<uint32_t>& members = scratch_;
  // A copy, because Unplace erases from the very lists being walked.
  members.assign(b.solids.begin(), b.solids.end());
  members.insert(members.end(), b.triggers.begin(), b.triggers.end());
  for (uint32_t cs : members)
    if (Collider* c = colliders_[cs].ref.Get()) {
      Unplace(cs, *c);
      Place(cs, *c, FindBodySlot(*c));
    }
  // The slot's lists keep their memory for the next body in it.
  std::vector<uint32_t> solids = std::move(bodies_[s].solids);
  std::vector<uint32_t> triggers = std::move(bodies_[s].triggers);
  solids.clear(), triggers.clear();
  bodies_[s] = BodySlot{};
  bodies_[s].solids = std::move(solids);
  bodies_[s].triggers = std::move(triggers);
  freeBodies_.push_back(s);
  while (int n = rb.compound_->getNumChildShapes()) rb.compound_->removeChildShapeByIndex(n - 1);
  rb.body_->setCollisionShape(rb.compound_.get());  // it may have borrowed a collider's shape
  FlushCompounds();
}

void PhysicsWorld::ReaddBody(uint32_t bs) {
  // Bullet asks the pair filter when a pair forms, so a changed layer, joint or setting takes
  // effect through a new proxy. Triggers riding on the body have proxies of their own and are
  // renewed with it.
  Rigidbody* rb = bodies_[bs].ref.Get();
  if (!rb) return;
  // Constraints must leave before their body and come back after it.
  for (auto& j : joints_)
    if (j.live && j.built && (j.bodyA == int(bs) || j.bodyB == int(bs)))
      if (Joint* joint = j.ref.Get()) world_->removeConstraint(joint->constraint_.get());
  world_->removeRigidBody(rb->body_.get());
  world_->addRigidBody(rb->body_.get());
  for (auto& j : joints_)
    if (j.live && j.built && (j.bodyA == int(bs) || j.bodyB == int(bs)))
      if (Joint* joint = j.ref.Get())
        world_->addConstraint(joint->constraint_.get(), !joint->enableCollision);
  for (uint32_t cs : bodies_[bs].triggers)
    if (Collider* c = colliders_[cs].ref.Get()) ReaddProxy(*c->object_);
}

void PhysicsWorld::ReaddProxy(btCollisionObject& object) {
  world_->removeCollisionObject(&object);
  world_->addCollisionObject(&object);
}

void PhysicsWorld::RefilterAll() {
  // ReaddBody already renews the triggers riding on bodies, so the second loop leaves them out.
  // Its handle test then drops the solids on bodies, which have no proxy.
  for (uint32_t b = 0; b < bodies_.size(); ++b)
    if (bodies_[b].live) ReaddBody(b);
  for (auto& c : colliders_)
    if (c.live && c.placed && (c.body < 0 || !c.trigger))
      if (Collider* col = c.ref.Get(); col && col->object_ && col->object_->getBroadphaseHandle())
        ReaddProxy(*col->object_);
}

// ---- colliders ----

int PhysicsWorld::FindBodySlot(const Collider& c) const {
  // The search starts at the collider's own object and climbs to the root. A body counts if it
  // holds a slot in this world, so those not joined or in another world are passed over; -1 means
  // the collider is static.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<const Rigidbody*>(comp.get());
          rb && rb->slot_ >= 0 && rb->world_ == ref_)
        return rb->slot_;
  return -1;
}

void PhysicsWorld::AddCollider(Collider& c) {
  assert(c.slot_ < 0);
  uint32_t s = NewSlot(freeColliders_, colliders_.size());
  if (s == colliders_.size()) colliders_.emplace_back();
  ColliderSlot& slot = colliders_[s];
  slot = ColliderSlot{};
  slot.ref = Ref<Collider>(c);
  slot.serial = nextSerial_++;
  slot.live = true;
  // It starts awake with an entry in waking_, so the next SyncColliders looks at it and decides
  // whether it may sleep.
  slot.awake = true;
  waking_.push_back({s, slot.serial});
  c.slot_ = int(s);
  c.world_ = ref_;
  // The shape must exist before Place hands it to Bullet. The slot is not placed yet, so this call
  // just builds it.
  RebuildShape(s, c);
  Place(s, c, FindBodySlot(c));
  FlushCompounds();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.slot_ < 0) return;
  uint32_t s = uint32_t(c.slot_);
  Unplace(s, c);
  FlushCompounds();
  // An entry left in sleepers_ is recognised as stale later, but the count must drop now, while
  // the awake flag can still be read.
  if (!colliders_[s].awake) --asleep_;
  colliders_[s] = ColliderSlot{};
  freeColliders_.push_back(s);
  c.slot_ = -1;
  c.world_ = {};
}

// Records the state SyncCollider later compares against, then puts the collider into Bullet. A
// solid on a body returns early, because it takes part through the compound and needs no object of
// its own. A collider already placed must be unplaced first, and the caller flushes the compounds
// afterwards.
void PhysicsWorld::Place(uint32_t cs, Collider& c, int body) {
  ColliderSlot& slot = colliders_[cs];
  slot.placed = true;
  slot.body = body;
  slot.trigger = c.isTrigger;
  slot.layer = c.gameObject().layer();
  slot.version = c.transform().worldVersion();
  slot.at = c.transform().position();
  slot.material = c.material.get();
  if (body >= 0) Wake(cs);  // a body's colliders never sleep
  if (body >= 0 && !c.isTrigger) {
    bodies_[body].solids.push_back(cs);
    bodies_[body].compoundDirty = true;
    return;
  }
  if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object_;
  o.setCollisionShape(c.shape_.get());
  o.setUserIndex(ProxyIndex(cs, false));
  // The object is kept between placements, so the flags of an earlier role, such as a static solid
  // that is now a trigger on a body, must be cleared first.
  int flags = o.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body >= 0) {
    // A trigger riding on a body: moved by the world after every step.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setActivationState(DISABLE_DEACTIVATION);
    bodies_[body].triggers.push_back(cs);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // Forced, because setActivationState would not replace a DISABLE_DEACTIVATION left from riding
    // on a body.
    o.forceActivationState(ISLAND_SLEEPING);
  }
  o.setCollisionFlags(flags);
  ApplyMaterial(o, &c);
  // Posed before it joins, so its first bounds in the broadphase are at the right place.
  SetProxyPose(c);
  world_->addCollisionObject(&o);
}

// Works from the recorded body and trigger flag, not the collider's present ones, since a changed
// isTrigger is one reason SyncCollider calls it. A second call does nothing.
void PhysicsWorld::Unplace(uint32_t cs, Collider& c) {
  ColliderSlot& slot = colliders_[cs];
  if (!slot.placed) return;
  slot.placed = false;
  if (slot.body >= 0) {
    BodySlot& b = bodies_[slot.body];
    auto drop = [cs](std::vector<uint32_t>& v) {
      // The order of the rest is kept; the first solid in the list gives the body its material.
      v.erase(std::remove(v.begin(), v.end(), cs), v.end());
    };
    if (slot.trigger) {
      drop(b.triggers);
    } else {
      drop(b.solids);
      b.compoundDirty = true;
    }
  }
  if (c.object_ && c.object_->getBroadphaseHandle()) world_->removeCollisionObject(c.object_.get());
  slot.body = -1;
}

void PhysicsWorld::RebuildShape(uint32_t cs, Collider& c) {
  ColliderSlot& slot = colliders_[cs];
  slot.shape = c.CurrentKey(true);
  // The old shape lives until this function returns, because Bullet points to it until the
  // compound is flushed or the object is given the new shape.
  std::unique_ptr<btCollisionShape> old = std::move(c.shape_);
  c.shape_ = c.BuildShape(slot.shape.scale);
  if (slot.placed) {
    if (slot.body >= 0 && !slot.trigger) {
      bodies_[slot.body].compoundDirty = true;
      FlushCompounds();  // before the old shape goes
    } else if (c.object_) {
      c.object_->setCollisionShape(c.shape_.get());
      if (c.object_->getBroadphaseHandle()) {
        SetProxyPose(c);  // the centre may have moved too
        // Collision algorithms cached for a pair were chosen by the old shape's type, so the proxy
        // is renewed to drop them.
        ReaddProxy(*c.object_);
      }
    }
  }
}

void PhysicsWorld::SetProxyPose(Collider& c) {
  if (!c.object_) return;
  btTransform x = ToBt(c.WorldCenter(), c.transform().rotation());
  c.object_->setWorldTransform(x);
  c.object_->setInterpolationWorldTransform(x);
  // With forced bounds updates off, Bullet does not refresh static objects in a step, so without
  // this a moved one would still be found at its old place.
  if (c.object_->getBroadphaseHandle()) world_->updateSingleAabb(c.object_.get());
}

// Bullet has one friction value per object, so the larger of the two is used: dynamic 0.4 and
// static 0.6 give 0.6. Without a material, friction is 0.6 and there is no bounce.
void PhysicsWorld::ApplyMaterial(btCollisionObject& o, const Collider* c) {
  const PhysicMaterial* m = c ? c->material.get() : nullptr;
  o.setFriction(m ? std::max(m->dynamicFriction, m->staticFriction) : 0.6f);
  o.setRestitution(m ? m->bounciness : 0.0f);
  o.setUserIndex2(CombineCode(m));
}

// ---- joints ----

void PhysicsWorld::AddJoint(Joint& joint) {
  // The joint just gets a slot here; BuildJoints makes the constraint during a step, once the
  // bodies it needs are in the world.
  assert(joint.slot_ < 0);
  uint32_t s = NewSlot(freeJoints_, joints_.size());
  if (s == joints_.size()) joints_.emplace_back();
  joints_[s] = JointSlot{};
  joints_[s].ref = Ref<Joint>(joint);
  joints_[s].live = true;
  joint.slot_ = int(s);
  joint.world_ = ref_;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  if (joint.slot_ < 0) return;
  uint32_t s = uint32_t(joint.slot_);
  TearDownJoint(s);
  joints_[s] = JointSlot{};
  freeJoints_.push_back(s);
  joint.slot_ = -1;
  joint.world_ = {};
}

void PhysicsWorld::TearDownJoint(uint32_t js) {
  JointSlot& j = joints_[js];
  if (!j.built) return;
  Joint* joint = j.ref.Get();
  if (joint && joint->constraint_) {
    world_->removeConstraint(joint->constraint_.get());
    joint->constraint_.reset();
  }
  // Cleared before the readd, because JointLinked skips joints that are not built and would
  // otherwise still report the two bodies as linked.
  j.built = false;
  int a = j.bodyA, b = j.bodyB;
  j.bodyA = j.bodyB = -1;
  // Pairs between the two bodies' parts may form again.
  if (a >= 0 && bodies_[a].live && b >= 0 && bodies_[b].live) {
    // A new proxy on either side lets a pair form again, so readding one of the two bodies is
    // enough.
    ReaddBody(uint32_t(a));
  }
}

bool PhysicsWorld::JointLinked(int a, int b) const {
  for (const JointSlot& j : joints_)
    if (j.live && j.built && ((j.bodyA == a && j.bodyB == b) || (j.bodyA == b && j.bodyB == a)))
      if (const Joint* joint = j.ref.Get(); joint && !joint->enableCollision) return true;
  return false;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) const {
  if (c.slot_ < 0 || !(c.world_ == ref_)) return nullptr;
  int b = colliders_[c.slot_].body;
  return b >= 0 ? bodies_[b].ref.Get() : nullptr;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                 std::vector<Collider*>& out) const {
  // Tests the components themselves, not Bullet's broadphase, so sleeping colliders are found as
  // well. The vector may already hold entries, and the sort below starts after them.
  size_t first = out.size();
  for (const ColliderSlot& s : colliders_) {
    if (!s.live) continue;
    Collider* c = s.ref.Get();
    if (!c || !((uint32_t(mask) >> (c->gameObject().layer() & 31)) & 1u)) continue;
    if (c->OverlapsSphere(center, radius)) out.push_back(c);
  }
  // Slots are reused; the order they joined in is the stable one.
  std::sort(out.begin() + long(first), out.end(), [this](Collider* a, Collider* b) {
    return colliders_[a->slot_].serial < colliders_[b->slot_].serial;
  });
}

}  // namespace boxer

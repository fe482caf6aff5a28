/*
 * Update works in stages over shared buffers: Collect reduces Bullet's contact points to one Pair
 * per collider pair, Diff compares that sorted list with the previous one and queues events, and
 * Dispatch offers each event to both sides. Diff relies on Collect's sort and ends by swapping the
 * lists, so this step's pairs become the next baseline. Events hold copies of pairs with slots and
 * serials, which lets delivery recheck both members while callbacks change the world.
 */
#include "platform/physics/contact_tracker.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace boxer {

namespace {

// The collider slot behind one side of a contact point, or -1.
int ColliderOf(const PhysicsWorld& w, const std::vector<BodySlot>& bodies,
               const btCollisionObject* object, int childIndex) {
  (void)w;
  // The user index packs the slot above a body bit: 7 means body slot 3, while 6 means collider
  // slot 3.
  int index = object->getUserIndex();
  uint32_t slot = ProxySlot(index);
  if (!ProxyIsBody(index)) return int(slot);
  const std::vector<uint32_t>& solids = bodies[slot].solids;
  // The child index of a contact point selects from solids, so that list must stay in compound
  // child order. Without a usable index, a body with one solid still has a clear answer; with
  // several the result is -1 and Collect skips the point.
  if (childIndex >= 0 && size_t(childIndex) < solids.size()) return int(solids[childIndex]);
  return solids.size() == 1 ? int(solids[0]) : -1;
}

// An object that is not a btRigidBody counts as standing still.
Vector3 VelocityOf(const btCollisionObject* object) {
  if (const btRigidBody* b = btRigidBody::upcast(object)) return FromBt(b->getLinearVelocity());
  return {};
}

}  // namespace

// Compares the same three fields as SameKey, as both the duplicate removal and the merge in Diff
// require. Because trigger is part of the key, a pair whose trigger flag changes gives an exit of
// the old kind and an enter of the new.
bool ContactTracker::Pair::operator<(const Pair& o) const {
  if (serialA != o.serialA) return serialA < o.serialA;
  if (serialB != o.serialB) return serialB < o.serialB;
  return trigger < o.trigger;
}

ContactTracker::ContactTracker() {
  current_.reserve(1024);
  previous_.reserve(1024);
  events_.reserve(256);
  targets_.reserve(64);
}

// The serial tells the recorded collider from a later one that took over its slot; the bounds test
// must come before the lookups.
bool ContactTracker::Alive(const PhysicsWorld& world, uint32_t slot, uint64_t serial) {
  return slot < world.colliders_.size() && world.colliders_[slot].live &&
         world.colliders_[slot].serial == serial;
}

void ContactTracker::Update(PhysicsWorld& world) {
  Collect(world);
  Diff(world);
  // Dispatch holds a reference into events_, so a callback must not re-enter Update, whose Diff
  // clears that list.
  for (size_t i = 0; i < events_.size(); ++i) Dispatch(world, events_[i]);
  events_.clear();
}

void ContactTracker::Collect(PhysicsWorld& world) {
  current_.clear();
  btCollisionDispatcher& d = *world.dispatcher_;
  int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    // Bullet keeps a manifold while the bounding boxes overlap, so one may exist with no contact
    // points.
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // -2 matches no slot, so the first valid point always passes. Remembering the last pair drops
    // repeats in a row; the unique step below catches the rest.
    int lastA = -2, lastB = -2;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      int a = ColliderOf(world, world.bodies_, o0, pt.m_index0);
      int b = ColliderOf(world, world.bodies_, o1, pt.m_index1);
      if (a < 0 || b < 0 || a == b || (a == lastA && b == lastB)) continue;
      lastA = a;
      lastB = b;
      const ColliderSlot& ca = world.colliders_[a];
      const ColliderSlot& cb = world.colliders_[b];
      Pair p;
      p.trigger = ca.trigger || cb.trigger;
      p.point = FromBt(pt.getPositionWorldOnB());
      // Bullet's normal points from object 1 towards object 0.
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      Vector3 v0 = VelocityOf(o0), v1 = VelocityOf(o1);
      // A becomes the member with the lower serial, whatever order Bullet used. If object 0 has
      // serial 9 and object 1 has serial 4, A is 4 and the normal is negated to keep pointing from
      // B to A; the velocities swap along with the slots.
      if (ca.serial < cb.serial) {
        p.serialA = ca.serial, p.serialB = cb.serial, p.slotA = uint32_t(a), p.slotB = uint32_t(b);
        p.normal = normal, p.velocityA = v0, p.velocityB = v1;
      } else {
        p.serialA = cb.serial, p.serialB = ca.serial, p.slotA = uint32_t(b), p.slotB = uint32_t(a);
        p.normal = -normal, p.velocityA = v1, p.velocityB = v0;
      }
      current_.push_back(p);
    }
  }
  // unique removes only neighbours, so the sort must come first. Among equal keys, which contact
  // point survives is unspecified.
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) { return x.SameKey(y); }),
                 current_.end());
}

void ContactTracker::Diff(PhysicsWorld& world) {
  events_.clear();
  // Exits first: a pair that ended and another that began in the same step
  // read as leaving one thing, then touching the next.
  size_t i = 0, j = 0;
  // Both walks are merges of sorted lists. With previous {1-2, 1-5} and current {1-5, 3-4}, this
  // one queues an exit for 1-2 and steps over 1-5; the second queues an enter for 3-4.
  while (i < previous_.size()) {
    if (j < current_.size() && current_[j] < previous_[i]) {
      ++j;
    } else if (j < current_.size() && current_[j].SameKey(previous_[i])) {
      ++i, ++j;
    } else {
      const Pair& p = previous_[i++];
      if (Alive(world, p.slotA, p.serialA) && Alive(world, p.slotB, p.serialB))
        events_.push_back({p, false});
    }
  }
  i = 0, j = 0;
  while (j < current_.size()) {
    if (i < previous_.size() && previous_[i] < current_[j]) {
      ++i;
    } else if (i < previous_.size() && previous_[i].SameKey(current_[j])) {
      ++i, ++j;
    } else {
      events_.push_back({current_[j++], true});
    }
  }
  // Swapping keeps the capacity of both buffers; the old list stays in current_ until the next
  // Collect clears it.
  previous_.swap(current_);
}

void ContactTracker::Dispatch(PhysicsWorld& world, const Event& e) {
  if (Deliver(world, e, true)) Deliver(world, e, false);
}

bool ContactTracker::Deliver(PhysicsWorld& world, const Event& e, bool sideA) {
  const Pair& p = e.pair;
  uint32_t self = sideA ? p.slotA : p.slotB, other = sideA ? p.slotB : p.slotA;
  uint64_t selfSerial = sideA ? p.serialA : p.serialB;
  uint64_t otherSerial = sideA ? p.serialB : p.serialA;
  if (!Alive(world, self, selfSerial) || !Alive(world, other, otherSerial)) return false;

  // Snapshot the targets: callbacks may add or remove components.
  targets_.clear();
  Collider* selfCollider = world.colliders_[self].ref.Get();
  if (!selfCollider) return false;
  GameObject& selfObject = selfCollider->gameObject();
  for (auto& c : selfObject.components()) targets_.push_back(c->id());
  // A collider may sit on a different object from its body, in which case the body's components
  // hear the event too. The object comparison keeps components from being listed twice when both
  // share one object.
  if (int b = world.colliders_[self].body; b >= 0)
    if (Rigidbody* rb = world.bodies_[b].ref.Get(); rb && &rb->gameObject() != &selfObject)
      for (auto& c : rb->gameObject().components()) targets_.push_back(c->id());

  ObjectTable& table = Engine::Current().objects();
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (!Alive(world, other, otherSerial) || !Alive(world, self, selfSerial)) return false;
    // Targets are kept as ids and looked up before each call, since an earlier callback may have
    // destroyed the component.
    auto* target = static_cast<Component*>(table.Get(targets_[i]));
    if (!target || target->isDestroying() || !target->isActiveAndEnabled()) continue;
    Collider* otherCollider = world.colliders_[other].ref.Get();
    if (!otherCollider) return false;
    if (p.trigger) {
      if (e.enter)
        target->OnTriggerEnter(*otherCollider);
      else
        target->OnTriggerExit(*otherCollider);
      continue;
    }
    Collision c;
    c.collider = otherCollider;
    int ob = world.colliders_[other].body;
    c.rigidbody = ob >= 0 ? world.bodies_[ob].ref.Get() : nullptr;
    if (e.enter) {
      c.point = p.point;
      // Each side sees the normal pointing towards itself and its own velocity minus the other's:
      // speeds of 5 for A and 2 for B along one axis give 3 to A and -3 to B.
      c.normal = sideA ? p.normal : -p.normal;
      c.relativeVelocity = sideA ? p.velocityA - p.velocityB : p.velocityB - p.velocityA;
      target->OnCollisionEnter(c);
    } else {
      // An exit fills in only the collider and rigidbody, as there is no current contact point to
      // describe.
      target->OnCollisionExit(c);
    }
  }
  return true;
}

}  // namespace boxer

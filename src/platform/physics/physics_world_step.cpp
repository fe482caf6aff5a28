// The per-step half of the physics world: settings and teleports into Bullet,
// the step itself, poses back out, and rebuilding compound bodies.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace boxer {

namespace {

// Per-second drag d as Bullet's damping, so one step of dt scales the velocity
// by 1 / (1 + d * dt).
float DampingFor(float drag, float dt) {
  // Bullet scales velocity by (1 - damping)^dt in a step, hence damping = 1 - (1 + d *
  // dt)^(-1/dt). With drag 5 and dt 0.02 that is 1 - 1.1^-50, about 0.991, and one step leaves 1 /
  // 1.1, about 0.909, of the speed.
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// A joint frame: X along axis, Z along the secondary axis made perpendicular.
btQuaternion FrameBasis(Vector3 axis, Vector3 secondary) {
  btVector3 x = ToBt(axis);
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  btVector3 z = ToBt(secondary);
  // Takes the part along x out of the secondary axis: axis (1, 0, 0) with secondary (1, 1, 0)
  // leaves z = (0, 1, 0), and y becomes z cross x = (0, 0, -1).
  z -= x * x.dot(z);
  // A zero secondary axis, or one parallel to x, leaves nothing to normalise; btPlaneSpace1 then
  // supplies a perpendicular direction.
  if (z.length2() < 1e-12f) {
    btVector3 y;
    btPlaneSpace1(x, y, z);
  }
  z.normalize();
  btVector3 y = z.cross(x);
  // The constructor takes its elements row by row, so the three axes end up as columns and the
  // rotation maps local X, Y and Z onto them.
  btMatrix3x3 m(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  btQuaternion q;
  m.getRotation(q);
  return q;
}

}  // namespace

// The order matters. Bodies sync before colliders, so a collider's search for its body sees the
// current ones. Compounds are rebuilt before joints, because joint frames are relative to the
// centre of mass. Poses are written back before contacts_ runs, so its callbacks see them.
void PhysicsWorld::Step(float dt) {
  lastDt_ = dt;
  if (settingsVersion_ != system_.settingsVersion()) {
    settingsVersion_ = system_.settingsVersion();
    world_->setGravity(ToBt(system_.gravity()));
    world_->getSolverInfo().m_numIterations = system_.solverIterations();
    // ApplyBodySettings does not compare gravity, so the records are voided to make it set gravity
    // again.
    for (auto& b : bodies_)
      if (b.live)
        if (Rigidbody* rb = b.ref.Get()) rb->applied_.valid = false;
    RefilterAll();
  }
  SyncBodies(dt);
  SyncColliders();
  FlushCompounds();
  BuildJoints(dt);
  // With zero substeps Bullet takes a single step of dt, without its own time accumulator.
  world_->stepSimulation(dt, 0, dt);
  ++steps_;
  WriteBack();
  contacts_->Update(*this);
}

void PhysicsWorld::SyncBodies(float dt) {
  for (uint32_t s = 0; s < bodies_.size(); ++s) {
    BodySlot& b = bodies_[s];
    if (!b.live) continue;
    Rigidbody* rb = b.ref.Get();
    if (!rb) continue;
    if (&rb->gameObject().scene() != &scene_) {
      // Moved to another scene (kept across loads): it joins that scene's world.
      RemoveBody(*rb);
      rb->OnEnable();
      continue;
    }
    ApplyBodySettings(s, *rb, dt);
    if (int layer = rb->gameObject().layer(); layer != bodies_[s].layer) {
      bodies_[s].layer = layer;
      ReaddBody(s);
    }
    // WriteBack records the version its own write produces, so a difference here means the
    // transform was moved otherwise, and the body is teleported to it.
    uint64_t v = rb->transform().worldVersion();
    if (v != bodies_[s].version) {
      bodies_[s].version = v;
      bodies_[s].depth = Depth(rb->transform());
      SetBodyPose(*rb);
    }
  }
}

void PhysicsWorld::SyncColliders() {
  // A static collider far from the camera sleeps: it is not looked at until
  // the camera comes near where it stands or its transform moves (it asked to
  // be told, Transform::WatchNextMove), so a far one costs a look at its
  // position in the sleepers' list. A change to its shape, layer or material
  // lands when it wakes, while nothing near the player can touch it. The
  // woken join the awake list before the step's sync, which runs in slot
  // order as it would all together (the order Bullet sees its changes in).
  const Engine& engine = Engine::Current();
  WakeSleepers(engine);
  JoinWaking();  // colliders added or woken since the last step
  size_t kept = 0;
  // Compacts awake_ in place. Wake adds to waking_ instead, so this list is not resized while it
  // is walked.
  for (size_t i = 0; i < awake_.size(); ++i) {
    const AwakeCollider a = awake_[i];
    if (!colliders_[a.slot].live || colliders_[a.slot].serial != a.serial) continue;
    SyncCollider(a.slot);
    ColliderSlot& slot = colliders_[a.slot];
    // SyncCollider removes a collider that has moved to another scene, so the slot is checked
    // again before its entry is kept.
    if (!slot.live || slot.serial != a.serial) continue;
    if (slot.placed && slot.body < 0 && !engine.InWakeArea(slot.at)) {
      Sleep(a.slot);
      continue;
    }
    awake_[kept++] = a;
  }
  awake_.resize(kept);
  JoinWaking();
  SortSleepers();
}

void PhysicsWorld::Sleep(uint32_t s) {
  ColliderSlot& slot = colliders_[s];
  Collider* c = slot.ref.Get();
  if (!c) return;
  // Flag, counter and list entry change together: asleep_ is the number of valid entries in
  // sleepers_, which WakeSleepers weighs against the list's length.
  slot.awake = false;
  ++asleep_;
  sleepers_.push_back({s, slot.serial, slot.at});  // sorted in with SortSleepers
  c->transform().WatchNextMove();
}

// Repeated calls add a single entry to waking_. The entry in sleepers_ may stay behind and counts
// as stale because awake is now set.
void PhysicsWorld::Wake(uint32_t s) {
  ColliderSlot& slot = colliders_[s];
  if (!slot.live || slot.awake) return;
  slot.awake = true;
  --asleep_;
  waking_.push_back({s, slot.serial});
}

float PhysicsWorld::SleeperKey(Vector3 p) const {
  // The list's order rests on sleepAxis_, so the axis may change only where the whole list is
  // sorted again.
  return sleepAxis_ == 0 ? p.x : sleepAxis_ == 1 ? p.y : p.z;
}

void PhysicsWorld::SortSleepers() {
  if (sorted_ == sleepers_.size()) return;
  auto byKey = [this](const Sleeper& a, const Sleeper& b) {
    return SleeperKey(a.at) < SleeperKey(b.at);
  };
  if (sleepers_.size() - sorted_ > 32) {
    // Many at once (the first step's far colliders): along the axis they
    // spread most along, sorted whole.
    Vector3 lo = sleepers_[0].at, hi = lo;
    for (const Sleeper& z : sleepers_) {
      lo = {std::min(lo.x, z.at.x), std::min(lo.y, z.at.y), std::min(lo.z, z.at.z)};
      hi = {std::max(hi.x, z.at.x), std::max(hi.y, z.at.y), std::max(hi.z, z.at.z)};
    }
    Vector3 e = hi - lo;
    // Extents of (200, 5, 80) pick axis 0. The wider the spread along the axis, the fewer sleepers
    // tend to fall into the window WakeSleepers searches.
    sleepAxis_ = e.x >= e.y && e.x >= e.z ? 0 : e.y >= e.z ? 1 : 2;
    std::sort(sleepers_.begin(), sleepers_.end(), byKey);
  } else {
    for (size_t i = sorted_; i < sleepers_.size(); ++i) {
      // Insertion into the sorted front part: with keys 1, 4, 9 and a new 5, upper_bound finds the
      // 9 and the rotate gives 1, 4, 5, 9.
      auto at =
          std::upper_bound(sleepers_.begin(), sleepers_.begin() + long(i), sleepers_[i], byKey);
      std::rotate(at, sleepers_.begin() + long(i), sleepers_.begin() + long(i) + 1);
    }
  }
  sorted_ = sleepers_.size();
}

void PhysicsWorld::WakeSleepers(const Engine& engine) {
  // Colliders on a moved transform wake wherever the camera is, because the position in their list
  // entry is out of date.
  for (ObjectId id : engine.moves()) {
    auto* t = static_cast<Transform*>(Engine::Current().objects().Get(id));
    if (!t) continue;
    for (const auto& owned : t->gameObject().components())
      if (auto* c = dynamic_cast<Collider*>(owned.get()); c && c->slot_ >= 0 && c->world_ == ref_)
        Wake(uint32_t(c->slot_));
  }
  if (sleepers_.empty()) return;
  auto gone = [this](const Sleeper& z) {
    const ColliderSlot& slot = colliders_[z.slot];
    return !slot.live || slot.serial != z.serial || slot.awake;
  };
  // Entries of the gone or woken leave when met, or all at once when they
  // have come to outnumber the sleepers.
  auto first = sleepers_.begin(), last = sleepers_.end();
  // With 100 asleep the window is used for up to 264 entries. A longer list, or an overflowed move
  // list, is walked whole.
  if (!engine.movesOverflowed() && sleepers_.size() <= 2 * asleep_ + 64) {
    // Only the sleepers within the wake area's reach along the list's axis.
    const float centre = SleeperKey(engine.wakeCentre()), reach = engine.wakeRadius();
    // Both searches need a fully sorted list, which SortSleepers leaves at the end of
    // SyncColliders. A centre of 50 and a reach of 30 select keys from 20 to 80, a slab that
    // InWakeArea then narrows.
    first = std::lower_bound(sleepers_.begin(), sleepers_.end(), centre - reach,
                             [this](const Sleeper& z, float k) { return SleeperKey(z.at) < k; });
    last = std::upper_bound(first, sleepers_.end(), centre + reach,
                            [this](float k, const Sleeper& z) { return k < SleeperKey(z.at); });
  }
  // An overflowed move list cannot tell which sleepers moved, so they are all woken and checked.
  const bool all = engine.movesOverflowed();
  // The predicate wakes as it filters. remove_if calls it once per entry and keeps the order of
  // the rest, so the list stays sorted; Wake adds to waking_ and leaves this list alone.
  auto kept = std::remove_if(first, last, [&](const Sleeper& z) {
    if (gone(z)) return true;
    if (!all && !engine.InWakeArea(z.at)) return false;
    Wake(z.slot);
    return true;
  });
  sleepers_.erase(kept, last);
  sorted_ = sleepers_.size();  // the whole list was sorted: a step sorts in its new sleepers
}

void PhysicsWorld::JoinWaking() {
  if (waking_.empty()) return;
  awake_.insert(awake_.end(), waking_.begin(), waking_.end());
  waking_.clear();
  // A reused slot can appear twice, under its old and its new serial; SyncColliders drops the old
  // entry.
  std::sort(awake_.begin(), awake_.end(),
            [](const AwakeCollider& a, const AwakeCollider& b) { return a.slot < b.slot; });
}

void PhysicsWorld::SyncCollider(uint32_t s) {
  Collider* c = colliders_[s].ref.Get();
  if (!c) return;
  if (&c->gameObject().scene() != &scene_) {
    RemoveCollider(*c);
    c->OnEnable();
    return;
  }
  ColliderSlot* slot = &colliders_[s];
  uint64_t v = c->transform().worldVersion();
  bool moved = v != slot->version;
  // The shape's own fields are compared in each sync with the recorded scale filled in. The key
  // with the real scale is asked for when these match but the transform's version changed.
  ShapeKey key = c->CurrentKey(false);
  key.scale = slot->shape.scale;
  if (!(key == slot->shape) || (moved && !(c->CurrentKey(true) == slot->shape))) {
    RebuildShape(s, *c);
    slot = &colliders_[s];
  }
  // AddBody and RemoveBody re-place the colliders they affect themselves, so a new search is
  // needed only after a transform change.
  int want = moved ? FindBodySlot(*c) : slot->body;
  if (c->isTrigger != slot->trigger || want != slot->body) {
    Unplace(s, *c);
    Place(s, *c, want);
    return;
  }
  if (moved) {
    slot->version = v;
    slot->at = c->transform().position();
    if (slot->body < 0 || slot->trigger) {
      SetProxyPose(*c);
    } else if (Rigidbody* rb = bodies_[slot->body].ref.Get();
               rb && &rb->gameObject() != &c->gameObject()) {
      // A solid on the body's own object moves rigidly with it and leaves the compound valid.
      // WriteBack records the solids' new versions, so motion from the simulation does not lead
      // here.
      bodies_[slot->body].compoundDirty = true;  // moved within its body
    }
  }
  if (int layer = c->gameObject().layer(); layer != slot->layer) {
    slot->layer = layer;
    if (c->object_ && c->object_->getBroadphaseHandle()) ReaddProxy(*c->object_);
  }
  if (c->material.get() != slot->material) {
    slot->material = c->material.get();
    // A body's friction and bounce come from its first solid and are set while rebuilding, so a
    // new material goes through the compound.
    if (slot->body >= 0 && !slot->trigger)
      bodies_[slot->body].compoundDirty = true;
    else if (c->object_)
      ApplyMaterial(*c->object_, c);
  }
}

void PhysicsWorld::ApplyBodySettings(uint32_t s, Rigidbody& rb, float dt) {
  Rigidbody::Applied& a = rb.applied_;
  btRigidBody& body = *rb.body_;
  const BodySlot& b = bodies_[s];
  // An invalid record counts as a change too, so the first apply after it also resets the
  // activation state.
  bool kinematicChanged = !a.valid || a.isKinematic != rb.isKinematic;
  if (a.valid && a.mass == rb.mass && a.drag == rb.drag && a.angularDrag == rb.angularDrag &&
      a.dt == dt && a.useGravity == rb.useGravity && !kinematicChanged &&
      a.constraints == rb.constraints && a.detection == rb.collisionDetectionMode)
    return;
  a.valid = true;
  a.mass = rb.mass, a.drag = rb.drag, a.angularDrag = rb.angularDrag, a.dt = dt;
  a.useGravity = rb.useGravity, a.isKinematic = rb.isKinematic;
  a.constraints = rb.constraints, a.detection = rb.collisionDetectionMode;

  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  // Without this flag Bullet overwrites the body's gravity with the world's, in addRigidBody and
  // in the world's setGravity.
  if (!rb.useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(bodyFlags);
  bodies_[s].kinematic = rb.isKinematic;
  UpdateMass(s, rb);
  body.setGravity(rb.useGravity ? ToBt(system_.gravity()) : btVector3(0, 0, 0));
  body.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
  using C = RigidbodyConstraints;
  C k = rb.constraints;
  body.setLinearFactor(btVector3(HasFlag(k, C::FreezePositionX) ? 0 : 1,
                                 HasFlag(k, C::FreezePositionY) ? 0 : 1,
                                 HasFlag(k, C::FreezePositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3(HasFlag(k, C::FreezeRotationX) ? 0 : 1,
                                  HasFlag(k, C::FreezeRotationY) ? 0 : 1,
                                  HasFlag(k, C::FreezeRotationZ) ? 0 : 1));
  if (rb.isKinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Frozen axes start frozen, not at whatever speed they had.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    // DISABLE_DEACTIVATION from a kinematic phase would survive setActivationState, so a body
    // turned dynamic is forced back to the active state and can fall asleep again.
    if (kinematicChanged) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  if (rb.collisionDetectionMode != CollisionDetectionMode::Discrete) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // A box of 0.2 by 1 by 1 gets a motion threshold of 0.1 and a sphere radius of 0.08: Bullet
    // sweeps the sphere when one step's motion exceeds half the thinnest side. Without solids
    // there are no useful bounds, so 0.1 is taken as the size.
    float smallest = b.solids.empty() ? 0.1f : std::min(e.x(), std::min(e.y(), e.z()));
    body.setCcdMotionThreshold(smallest * 0.5f);
    body.setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
  }
  // Bullet sorts a body by its flags when it is added, so a switch between kinematic and dynamic
  // needs a readd. AddBody calls this before the body is in the world, when there is nothing to
  // renew.
  if (kinematicChanged && body.isInWorld()) ReaddBody(s);
}

void PhysicsWorld::UpdateMass(uint32_t s, Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  if (rb.isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    float m = rb.EffectiveMass();
    // A solid ball has 0.4 * m * r * r, which for a radius of 0.5 is 0.1 * m.
    btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);  // a body without solids: a small ball
    const btCollisionShape* shape = body.getCollisionShape();
    // An empty compound has no extent to derive inertia from, so the ball's value stays.
    if (shape != rb.compound_.get() || rb.compound_->getNumChildShapes() > 0)
      shape->calculateLocalInertia(m, inertia);
    body.setMassProps(m, inertia);
  }
  body.updateInertiaTensor();
  (void)s;
}

void PhysicsWorld::SetBodyPose(Rigidbody& rb) {
  Transform& t = rb.transform();
  Quaternion q = t.rotation();
  // Bullet places a body by its centre of mass, not the object's origin. At position (3, 0, 0),
  // unrotated, with com_ (0, 1, 0), the body goes to (3, 1, 0).
  btTransform x = ToBt(t.position() + q * rb.com_, q);
  btRigidBody& body = *rb.body_;
  body.setWorldTransform(x);
  body.setInterpolationWorldTransform(x);
  body.setCenterOfMassTransform(x);
  if (!rb.isKinematic) body.activate(true);
  if (body.isInWorld()) world_->updateSingleAabb(&body);
}

void PhysicsWorld::FlushCompounds() {
  for (uint32_t s = 0; s < bodies_.size(); ++s)
    if (bodies_[s].live && bodies_[s].compoundDirty) RebuildCompound(s);
}

void PhysicsWorld::RebuildCompound(uint32_t s) {
  BodySlot& b = bodies_[s];
  b.compoundDirty = false;
  Rigidbody* rb = b.ref.Get();
  if (!rb) return;
  btCompoundShape& shape = *rb->compound_;
  while (int n = shape.getNumChildShapes()) shape.removeChildShapeByIndex(n - 1);
  Transform& bt = rb->transform();
  Quaternion inv = bt.rotation().Inverse();
  Vector3 origin = bt.position();
  // Centre of mass: the solids' centres weighted by the volume of their bounds.
  Vector3 com;
  float total = 0;
  for (uint32_t cs : b.solids) {
    Collider* c = colliders_[cs].ref.Get();
    btVector3 lo, hi;
    c->shape_->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // A box of volume 1 at x = 0 and one of volume 3 at x = 4 put the centre at x = 3. The floor
    // keeps flat shapes counted and total above zero.
    float w = std::max(1e-6f, e.x() * e.y() * e.z());
    com += (inv * (c->WorldCenter() - origin)) * w;
    total += w;
  }
  if (total > 0) com = com / total;
  const Collider* firstCollider = nullptr;
  btCollisionShape* direct = nullptr;
  for (uint32_t cs : b.solids) {
    Collider* c = colliders_[cs].ref.Get();
    Vector3 local = inv * (c->WorldCenter() - origin) - com;
    Quaternion rot = inv * c->transform().rotation();
    shape.addChildShape(ToBt(local, rot), c->shape_.get());
    // The compound now holds the solid's pose at this version, so SyncCollider does not mark it
    // dirty again for the same move.
    colliders_[cs].version = c->transform().worldVersion();
    if (!firstCollider) firstCollider = c;
    // One solid at the centre of mass, turned with the body: Bullet can use its
    // shape as it is, which is cheaper than a compound of one.
    if (b.solids.size() == 1 && local.SqrMagnitude() < 1e-12f &&
        Quaternion::Angle(rot, Quaternion::identity()) < 1e-3f)
      direct = c->shape_.get();
  }
  shape.recalculateLocalAabb();
  rb->com_ = com;
  btRigidBody& body = *rb->body_;
  body.setCollisionShape(direct ? direct : &shape);
  ApplyMaterial(body, firstCollider);
  body.setUserIndex(ProxyIndex(s, true));
  UpdateMass(s, *rb);
  rb->applied_.valid = false;  // swept-sphere size depends on the shape
  // The centre of mass may have shifted, so the Bullet pose must be set again even if the
  // transform has not moved.
  SetBodyPose(*rb);
  // Cached pairs may hold algorithms made for the old shape or its children, so they are dropped
  // and made anew by the next collision pass.
  if (body.getBroadphaseHandle())
    world_->getPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), dispatcher_.get());
}

void PhysicsWorld::BuildJoints(float dt) {
  for (uint32_t s = 0; s < joints_.size(); ++s) {
    JointSlot& j = joints_[s];
    // A joint whose bodies are not ready is left unbuilt by the checks below and tried again in
    // the next step.
    if (!j.live || j.built) continue;
    Joint* joint = j.ref.Get();
    if (!joint) continue;
    Rigidbody* own = joint->GetComponent<Rigidbody>();
    if (!own || own->slot_ < 0 || !(own->world_ == ref_)) continue;
    Rigidbody* other = nullptr;
    // A connected body that is gone, outside this world or the joint's own makes the joint wait.
    // With none set, the joint holds to the world.
    if (joint->connectedBody.IsSet()) {
      other = joint->connectedBody.Get();
      if (!other || other->slot_ < 0 || !(other->world_ == ref_) || other == own) continue;
    }
    Transform& t = joint->transform();
    btQuaternion basis = ToBt(t.rotation()) * FrameBasis(joint->axis, joint->SecondaryAxis());
    btTransform frameWorld(basis, ToBt(t.TransformPoint(joint->anchor)));
    btTransform frameA = own->body_->getCenterOfMassTransform().inverse() * frameWorld;
    // With no other body the world frame serves as it is, because Bullet's fixed body stands at
    // the origin.
    btTransform frameB = frameWorld;
    btRigidBody* bodyB = &btTypedConstraint::getFixedBody();
    if (other) {
      bodyB = other->body_.get();
      if (!joint->autoConfigureConnectedAnchor)
        frameB.setOrigin(ToBt(other->transform().TransformPoint(joint->connectedAnchor)));
      frameB = bodyB->getCenterOfMassTransform().inverse() * frameB;
    }
    joint->constraint_ = joint->Build(*own->body_, *bodyB, frameA, frameB);
    // Bullet compares impulses, so the force is multiplied by the step: 500 at dt 0.02 gives 10.
    // An infinite force leaves Bullet's default threshold in place.
    if (std::isfinite(joint->breakForce))
      joint->constraint_->setBreakingImpulseThreshold(joint->breakForce * dt);
    world_->addConstraint(joint->constraint_.get(), !joint->enableCollision);
    // Recorded before the readds below, since ReaddBody and JointLinked both look at built and the
    // two body slots.
    j.built = true;
    j.bodyA = own->slot_;
    j.bodyB = other ? other->slot_ : -1;
    // Trigger parts of the two bodies must stop pairing with each other.
    if (!joint->enableCollision && other) {
      ReaddBody(uint32_t(j.bodyA));
      ReaddBody(uint32_t(j.bodyB));
    }
  }
}

void PhysicsWorld::WriteBack() {
  writeOrder_.clear();
  for (uint32_t s = 0; s < bodies_.size(); ++s) {
    const BodySlot& b = bodies_[s];
    // Kinematic bodies follow their transforms and inactive ones were not moved by the step, so
    // neither kind is written.
    if (!b.live || b.kinematic) continue;
    Rigidbody* rb = b.ref.Get();
    if (rb && rb->body_->isActive()) writeOrder_.push_back(s);
  }
  // Parents first: writing a parent moves its children's transforms.
  std::sort(writeOrder_.begin(), writeOrder_.end(), [this](uint32_t a, uint32_t b) {
    int da = bodies_[a].depth, db = bodies_[b].depth;
    return da != db ? da < db : a < b;
  });
  for (uint32_t s : writeOrder_) {
    BodySlot& b = bodies_[s];
    Rigidbody* rb = b.ref.Get();
    const btTransform& x = rb->body_->getCenterOfMassTransform();
    Quaternion q = FromBt(x.getRotation()).Normalized();
    // The reverse of SetBodyPose: a body at (3, 1, 0) with com_ (0, 1, 0) and no rotation puts its
    // object at (3, 0, 0).
    rb->transform().SetPositionAndRotation(FromBt(x.getOrigin()) - q * rb->com_, q);
    // Read after the write, so the next sync does not take the simulation's own motion for a
    // teleport.
    b.version = rb->transform().worldVersion();
    for (uint32_t cs : b.solids)
      if (Collider* c = colliders_[cs].ref.Get())
        colliders_[cs].version = c->transform().worldVersion();
    for (uint32_t cs : b.triggers)
      if (Collider* c = colliders_[cs].ref.Get()) {
        // Bullet does not carry a trigger's object along with the body, so it is moved here, ready
        // for the next step's overlaps.
        SetProxyPose(*c);
        colliders_[cs].version = c->transform().worldVersion();
      }
  }
}

}  // namespace boxer

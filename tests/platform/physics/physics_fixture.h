/*
 * Lets a physics test build objects in a few calls, step them and read back what touched what.
 * Probes append contact events to one journal shared by the process; SetUp empties it before each
 * test, and JournalOf picks out the lines of one label. StepMover drives an object along a fixed
 * path by writing its transform, independently of forces.
 */
#pragma once
/// Test world for physics: the physics types registered, one fixed step per
/// frame (1/60 s), objects built in code, and components that journal the
/// contact callbacks they receive or move their object every fixed step.
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "testing/world_fixture.h"

namespace boxer::test {

// The static inside an inline function is a single object across all translation units. It is
// returned by reference so that probes can append and SetUp can clear it.
inline std::vector<std::string>& ContactJournal() {
  static std::vector<std::string> j;
  return j;
}

/// Writes "label:Event:otherObjectName" for every contact callback.
class ContactProbe : public Component {
 public:
  std::string label = "probe";
  bool destroySelfOnEnter = false;
  bool destroyOtherOnEnter = false;
  void OnCollisionEnter(const Collision& c) override {
    // The event is noted before any destruction is requested, so the contact that removes an
    // object still appears in the journal.
    Note("CollisionEnter", c.name());
    lastCollision = c;
    if (destroyOtherOnEnter) Destroy(c.gameObject());
    if (destroySelfOnEnter) Destroy(gameObject());
  }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.name()); }
  void OnTriggerEnter(Collider& other) override {
    Note("TriggerEnter", other.gameObject().name());
    if (destroyOtherOnEnter) Destroy(other.gameObject());
    if (destroySelfOnEnter) Destroy(gameObject());
  }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.gameObject().name()); }
  void Note(const char* what, const std::string& other) {
    ContactJournal().push_back(label + ":" + what + ":" + other);
  }
  // A copy of the latest collision, for reading after the callback has returned. Trigger events
  // carry a Collider instead and leave it unchanged.
  Collision lastCollision;
};

/// Writes its object's world position each fixed step: start + step * count.
class StepMover : public Component {
 public:
  Vector3 start;
  Vector3 step;
  int count = 0;
  // The count rises before it is used, so the first fixed step writes start + step, not start.
  // Multiplying by the count avoids the rounding error that repeated addition would build up: step
  // 0.1 gives start + 0.3 on the third call.
  void FixedUpdate() override { transform().SetPosition(start + step * float(++count)); }
};

class PhysicsTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { RegisterPhysicsTypes(r); }
  // Content paths such as scenes/drop.json are resolved from this directory.
  std::string ContentDir() const override { return std::string(BOXER_TEST_DIR) + "/data"; }
  void SetUp() override {
    WorldTest::SetUp();
    // The journal outlives a single test, so lines left by the previous one must go.
    ContactJournal().clear();
    Time::SetFixedDeltaTime(1.0f / 60.0f);
  }

  GameObject* Make(const std::string& name, Vector3 position) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(position);
    return g;
  }
  BoxCollider* AddBox(GameObject* g, Vector3 size = Vector3::one(), bool trigger = false) {
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  SphereCollider* AddSphere(GameObject* g, float radius = 0.5f) {
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = radius;
    return s;
  }
  // Call this before stepping, so that the body does not move under default settings first.
  Rigidbody* AddBody(GameObject* g, bool kinematic = false, bool gravity = true) {
    auto* rb = g->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return rb;
  }
  ContactProbe* AddProbe(GameObject* g, const std::string& label) {
    auto* p = g->AddComponent<ContactProbe>();
    p->label = label;
    return p;
  }
  StepMover* AddMover(GameObject* g, Vector3 start, Vector3 step) {
    auto* m = g->AddComponent<StepMover>();
    m->start = start;
    m->step = step;
    return m;
  }
  /// Journal lines, ignoring the Start-less noise of other labels.
  std::vector<std::string> JournalOf(const std::string& label) const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start of the line. The colon
    // belongs to the prefix, so label a matches a:TriggerEnter:floor but not
    // ab:TriggerEnter:floor.
    for (const std::string& s : ContactJournal())
      if (s.rfind(label + ":", 0) == 0) out.push_back(s);
    return out;
  }
};

}  // namespace boxer::test

/*
 * Pushes, moves and freezes rigid bodies, steps the world and compares the motion with values
 * worked out by hand. The fixture supplies the engine and object helpers, and the ragdoll comes
 * from BuildRagdoll. The determinism check stands apart: RunScenario builds its own engine on each
 * call, and the poses from two calls must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/core/object_functions.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "ragdoll_builder.h"

namespace boxer::test {
namespace {

class DynamicsTest : public PhysicsTest {
 protected:
  // Read from the engine, so expected values follow the step length the fixture sets.
  float dt() { return engine().time().fixedDeltaTime; }
  GameObject* Floor() {
    // A box 1 thick centred at -0.5 has its top at y = 0, so resting heights can be read directly.
    GameObject* floor = Make("floor", {0, -0.5f, 0});
    AddBox(floor, {40, 1, 40});
    return floor;
  }
};

TEST_F(DynamicsTest, TeleportKeepsVelocity) {
  GameObject* g = Make("ball", {0, 0, 0});
  AddSphere(g);
  Rigidbody* rb = AddBody(g, false, false);
  Step(1);
  rb->SetVelocity({10, 0, 0});
  g->transform().SetPosition({5, 1, 0});
  Step(1);
  EXPECT_NEAR(rb->velocity().x, 10, 1e-4f);
  // The step after the teleport moves the ball on from its new place: 5 + 10/60 is about 5.167.
  // Gravity is off, so y stays at 1.
  EXPECT_NEAR(g->transform().position().x, 5 + 10 * dt(), 1e-4f);
  EXPECT_NEAR(g->transform().position().y, 1, 1e-5f);
}

TEST_F(DynamicsTest, FrozenAxesHoldIncludingWhenFrozenAtRunTime) {
  GameObject* g = Make("box", {0, 5, 0});
  AddBox(g);
  Rigidbody* rb = AddBody(g);
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  Step(1);
  Quaternion q0 = g->transform().rotation();
  for (int i = 0; i < 30; ++i) {
    rb->AddForce({50, 0, 0});
    rb->AddTorque({0, 30, 10});
    Step(1);
  }
  EXPECT_EQ(g->transform().position().y, 5.0f);  // gravity cannot move a frozen axis
  EXPECT_GT(g->transform().position().x, 1.0f);
  EXPECT_LT(Quaternion::Angle(q0, g->transform().rotation()), 0.01f);

  // Freezing everything mid-flight stops the body where it is.
  rb->constraints = RigidbodyConstraints::None;
  // The box falls and drifts freely for ten steps, so the freeze below meets a body that is really
  // moving.
  Step(10);
  Vector3 held = g->transform().position();
  rb->constraints = RigidbodyConstraints::FreezeAll;
  Step(30);
  // The tolerance is the fall from rest in one step, about 0.0014 m at 1/60 s, plus rounding. A
  // body that kept its speed would travel far more in 30 steps.
  EXPECT_NEAR((g->transform().position() - held).Magnitude(), 0,
              0.5f * 9.81f * dt() * dt() + 1e-4f);
  // The second stretch is compared exactly, which would expose a slow drift that the tolerance
  // above lets through.
  Vector3 after = g->transform().position();
  Step(30);
  EXPECT_EQ(g->transform().position(), after);
}

TEST_F(DynamicsTest, ExplosionPushesAwayWithLinearFalloffAndNothingBeyondTheRadius) {
  struct Case {
    Vector3 at;
    float expectedStrength;  // fraction of the force left at that distance
  };
  const Vector3 center{0, 0, 0};
  const float force = 120, radius = 5;
  // Strength is 1 - distance / 5: distance 2 leaves 0.6 and distance 4 leaves 0.2. The last point
  // is about 5.02 away, just outside the radius, although its x and y alone would give exactly 5.
  const Case cases[] = {{{2, 0, 0}, 0.6f}, {{0, 0, -4}, 0.2f}, {{6, 0, 0}, 0}, {{3, 4, 0.5f}, 0}};
  for (const Case& c : cases) {
    GameObject* g = Make("b", c.at);
    AddSphere(g, 0.1f);
    Rigidbody* rb = AddBody(g, false, false);
    rb->mass = 2;
    Step(1);
    rb->AddExplosionForce(force, center, radius);
    // The push shows up in the velocity through this step. For the first case that is 120 * 0.6 /
    // 60 / 2 = 0.6 m/s along x.
    Step(1);
    Vector3 v = rb->velocity();
    // A force acts over one step: dv = F * falloff * dt / m, along centre -> body.
    Vector3 expected = c.at.Normalized() * (force * c.expectedStrength * dt() / rb->mass);
    EXPECT_NEAR((v - expected).Magnitude(), 0, 1e-4f) << c.at.x << "," << c.at.z;
    // The body goes before the next case creates its own, so cases cannot touch each other.
    DestroyImmediate(*g);
  }
  // The upward modifier lowers the apparent centre: a level body is lifted.
  GameObject* g = Make("b", {2, 0, 0});
  AddSphere(g, 0.1f);
  Rigidbody* rb = AddBody(g, false, false);
  Step(1);
  // VelocityChange acts at once, so no step is needed before reading. Only the ratio of y to x is
  // checked, which depends on the direction and not on falloff.
  rb->AddExplosionForce(force, center, radius, 1, ForceMode::VelocityChange);
  EXPECT_GT(rb->velocity().x, 0);
  EXPECT_NEAR(rb->velocity().y / rb->velocity().x, 0.5f, 1e-4f);  // direction (2, 1) from (0, -1)
}

TEST_F(DynamicsTest, ForceModesMatchHandComputedVelocities) {
  GameObject* g = Make("b", {0, 0, 0});
  AddSphere(g);
  Rigidbody* rb = AddBody(g, false, false);
  rb->mass = 4;
  Step(1);
  struct Case {
    ForceMode mode;
    // True if the new velocity can be read before the next step.
    bool atOnce;
    float dv;  // for a push of 8 along x
  };
  // With mass 4 and a 1/60 s step the expected changes are about 0.033, 0.133, 2 and 8: Force and
  // Impulse divide by mass, while Force and Acceleration scale with the step.
  const Case cases[] = {{ForceMode::Force, false, 8 * dt() / 4},
                        {ForceMode::Acceleration, false, 8 * dt()},
                        {ForceMode::Impulse, true, 8.0f / 4},
                        {ForceMode::VelocityChange, true, 8}};
  for (const Case& c : cases) {
    rb->SetVelocity({});
    rb->AddForce({8, 0, 0}, c.mode);
    // Force and Acceleration must still read 0 here. After the step each mode must show its change
    // exactly once, so an impulse may not be applied again by the step.
    EXPECT_NEAR(rb->velocity().x, c.atOnce ? c.dv : 0, 1e-5f);
    Step(1);
    EXPECT_NEAR(rb->velocity().x, c.dv, 1e-5f);
  }
}

TEST_F(DynamicsTest, CompoundBodyRestsOnItsChildCollidersAndFallsApartWhenTheBodyGoes) {
  Floor();
  GameObject* cart = Make("cart", {0, 3, 0});
  Rigidbody* rb = AddBody(cart);
  for (float x : {-1.0f, 1.0f}) {
    GameObject* wheel = Make("wheel", {x, 3, 0});
    wheel->transform().SetParent(&cart->transform());
    // The box centre lies 0.25 below the wheel and its half height is 0.25, so its bottom is 0.5
    // below the wheel, which is level with the cart.
    AddBox(wheel, {0.5f, 0.5f, 0.5f})->center = {0, -0.25f, 0};
  }
  Step(150);
  // Bottoms of the two boxes lie 0.5 below the cart's origin.
  EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), cart->transform().rotation()), 0, 1.0f);
  EXPECT_LT(rb->velocity().Magnitude(), 0.05f);
  PhysicsWorld& w = engine().scenes().activeScene().Extension<PhysicsWorld>();
  EXPECT_EQ(w.bulletObjectCount(), 2);  // floor and the one compound body
  // Without its body the wheels become static colliders where they stand.
  rb->SetEnabled(false);
  // The change is visible without a step: the floor and two separate wheels make 3. Enabling the
  // body again folds both wheels back into one object.
  EXPECT_EQ(w.bulletObjectCount(), 3);
  for (BoxCollider* b : cart->GetComponentsInChildren<BoxCollider>())
    EXPECT_EQ(b->attachedRigidbody(), nullptr);
  rb->SetEnabled(true);
  EXPECT_EQ(w.bulletObjectCount(), 2);
}

TEST_F(DynamicsTest, TenPartRagdollDroppedOnAFloorSettles) {
  Floor();
  std::vector<GameObject*> parts = BuildRagdoll({0, 2, 0});
  ASSERT_EQ(parts.size(), 10u);
  Step(300);  // five seconds
  for (GameObject* p : parts) {
    SCOPED_TRACE(p->name());
    Rigidbody* rb = p->GetComponent<Rigidbody>();
    EXPECT_LT(rb->velocity().Magnitude(), 0.1f);
    // Part origins may dip slightly below the floor's top at y = 0 but not fall through. The upper
    // bound shows that the figure, dropped from 2, has collapsed onto the floor.
    EXPECT_GT(p->transform().position().y, -0.05f);
    EXPECT_LT(p->transform().position().y, 1.0f);
    // The pelvis has no joint and passes by the first half; every other part needs a joint that is
    // still active.
    EXPECT_TRUE(!p->GetComponent<CharacterJoint>() ||
                p->GetComponent<CharacterJoint>()->isActive());
  }
  // Joints held: every part stays near where its joint puts it on the parent.
  for (size_t i = 1; i < parts.size(); ++i) {
    // The loop skips part 0, whose parent index is -1. The offset is a part's local position under
    // its parent, so the parent's settled pose tells where the part should be, within 5 cm.
    const RagdollPart& def = RagdollParts()[i];
    Transform& parent = parts[def.parent]->transform();
    Vector3 anchorOnParent = parent.TransformPoint(def.offset);
    EXPECT_LT((parts[i]->transform().position() - anchorOnParent).Magnitude(), 0.05f)
        << parts[i]->name();
  }
}

// A scene of falling boxes and a ragdoll, run in a fresh engine each time.
std::vector<Vector3> RunScenario() {
  // The engine is local and ends with the call, so only copied vectors leave this function, never
  // object pointers.
  EngineConfig config;
  config.echoLog = false;
  Engine engine(config);
  RegisterContentTypes(engine.types());
  RegisterPhysicsTypes(engine.types());
  std::vector<GameObject*> watched;
  GameObject* floor = GameObject::Create("floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {30, 1, 30};
  // Every starting value derives from i, with no random source. Object 5, for example, starts at
  // (-0.4, 4.5, 0.8) with mass 3 and a box collider.
  for (int i = 0; i < 12; ++i) {
    GameObject* g = GameObject::Create("box");
    g->transform().SetPosition(
        {float(i % 4) * 0.6f - 1, 1.0f + float(i) * 0.7f, float(i % 3) * 0.4f});
    g->transform().SetRotation(Quaternion::Euler(float(i) * 17, float(i) * 31, float(i) * 7));
    g->AddComponent<Rigidbody>()->mass = 1 + float(i % 3);
    if (i % 2)
      g->AddComponent<BoxCollider>()->size = {0.5f, 0.4f, 0.6f};
    else
      g->AddComponent<SphereCollider>()->radius = 0.3f;
    watched.push_back(g);
  }
  for (GameObject* p : BuildRagdoll({3, 3, 0})) watched.push_back(p);
  // Each frame is given exactly one fixed step of time, so frames and physics steps stay in line.
  for (int i = 0; i < 500; ++i) engine.Frame(engine.time().fixedDeltaTime);
  std::vector<Vector3> out;
  for (GameObject* g : watched) {
    out.push_back(g->transform().position());
    Vector3 e = g->transform().eulerAngles();
    out.push_back(e);
  }
  return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveIdenticalPosesAfter500Steps) {
  std::vector<Vector3> a = RunScenario();
  std::vector<Vector3> b = RunScenario();
  ASSERT_EQ(a.size(), b.size());
  // Entries come in pairs per object, so a reported index i belongs to object i / 2: even entries
  // are positions, odd ones Euler angles. No tolerance is used, as small differences would show
  // that the runs diverged.
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x) << i;
    EXPECT_EQ(a[i].y, b[i].y) << i;
    EXPECT_EQ(a[i].z, b[i].z) << i;
  }
}

}  // namespace
}  // namespace boxer::test

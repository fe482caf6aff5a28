#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/object_functions.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace boxer::test {
namespace {

using Lines = std::vector<std::string>;

class ContactsTest : public PhysicsTest {};

// A small ball teleported 0.1 per step from x = -3 to x = 3 through a unit box at the origin.
struct PassCase {
  const char* name;
  bool movingHasBody;
  bool movingKinematic;
  bool targetTrigger;
  Lines expected;
};

TEST_F(ContactsTest, TeleportedThroughAStaticCollider) {
  const PassCase cases[] = {
      {"dynamic/solid", true, false, false, {"ball:CollisionEnter:box", "ball:CollisionExit:box"}},
      {"dynamic/trigger", true, false, true, {"ball:TriggerEnter:box", "ball:TriggerExit:box"}},
      {"kinematic/solid", true, true, false, {}},
      {"kinematic/trigger", true, true, true, {"ball:TriggerEnter:box", "ball:TriggerExit:box"}},
      {"static/solid", false, false, false, {}},
      {"static/trigger", false, false, true, {}},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    ContactJournal().clear();
    GameObject* box = Make("box", {0, 0, 0});
    AddBox(box, Vector3::one(), c.targetTrigger);
    AddProbe(box, "box");
    GameObject* ball = Make("ball", {-3, 0, 0});
    AddSphere(ball, 0.25f);
    if (c.movingHasBody) AddBody(ball, c.movingKinematic, false);
    AddProbe(ball, "ball");
    AddMover(ball, {-3, 0, 0}, {0.1f, 0, 0});
    Step(70);
    EXPECT_EQ(JournalOf("ball"), c.expected);
    // The other side hears the same, about the ball.
    Lines mirrored;
    for (std::string s : c.expected) mirrored.push_back("box" + s.substr(4, s.size() - 7) + "ball");
    EXPECT_EQ(JournalOf("box"), mirrored);
    Destroy(*box);
    Destroy(*ball);
    Step(1);
  }
}

TEST_F(ContactsTest, CallbacksReachTheColliderObjectAndTheBodyObject) {
  GameObject* wall = Make("wall", {0, 0, 0});
  wall->SetTag("Wall");
  AddBox(wall);
  ContactProbe* wallProbe = AddProbe(wall, "wall");
  GameObject* player = Make("player", {-3, 0, 0});
  Rigidbody* body = AddBody(player, false, false);
  ContactProbe* root = AddProbe(player, "root");
  GameObject* hand = Make("hand", {-3, 0, 0});
  hand->transform().SetParent(&player->transform());
  AddBox(hand, {0.5f, 0.5f, 0.5f});
  AddProbe(hand, "hand");
  AddMover(player, {-3, 0, 0}, {0.1f, 0, 0});
  Step(30);
  EXPECT_EQ(JournalOf("root"), Lines{"root:CollisionEnter:wall"});
  EXPECT_EQ(JournalOf("hand"), Lines{"hand:CollisionEnter:wall"});
  // The wall learns the name of the collider's object, and the body it belongs to.
  EXPECT_EQ(JournalOf("wall"), Lines{"wall:CollisionEnter:hand"});
  EXPECT_EQ(wallProbe->lastCollision.rigidbody, body);
  EXPECT_EQ(root->lastCollision.tag(), "Wall");
  EXPECT_EQ(root->lastCollision.rigidbody, nullptr);
  EXPECT_EQ(hand->GetComponent<BoxCollider>()->attachedRigidbody(), body);
}

TEST_F(ContactsTest, OneStepVisitsReportEnterThenExitEvenInsideOneFrame) {
  GameObject* zone = Make("zone", {0, 0, 0});
  AddBox(zone, Vector3::one(), true);
  GameObject* ball = Make("ball", {-4, 0, 0});
  AddSphere(ball, 0.25f);
  AddBody(ball, false, false);
  AddProbe(ball, "ball");
  AddMover(ball, {-4, 0, 0}, {2, 0, 0});  // -2, 0 (inside), 2, 4
  Step(1, 4.0f / 60.0f);                  // four fixed steps in one frame
  EXPECT_EQ(JournalOf("ball"), (Lines{"ball:TriggerEnter:zone", "ball:TriggerExit:zone"}));
}

TEST_F(ContactsTest, DestroyingFromACallbackIsSafeAndSendsNoExit) {
  // The coin destroys itself on contact; the gem is destroyed by the player.
  GameObject* coin = Make("coin", {0, 0, 0});
  AddBox(coin);
  AddProbe(coin, "coin")->destroySelfOnEnter = true;
  GameObject* gem = Make("gem", {0, 0, 3});
  AddBox(gem);
  AddProbe(gem, "gem");
  GameObject* player = Make("player", {-3, 0, 0});
  AddSphere(player, 0.25f);
  AddBody(player, false, false);
  AddProbe(player, "player");
  auto* mover = AddMover(player, {-3, 0, 0}, {0.1f, 0, 0});
  Step(60);
  EXPECT_EQ(FindObject("coin"), nullptr);
  EXPECT_EQ(JournalOf("coin"), Lines{"coin:CollisionEnter:player"});
  EXPECT_EQ(JournalOf("player"), Lines{"player:CollisionEnter:coin"});

  ContactJournal().clear();
  player->GetComponent<ContactProbe>()->destroyOtherOnEnter = true;
  mover->start = {-3, 0, 3};
  mover->count = 0;
  Step(60);
  EXPECT_EQ(FindObject("gem"), nullptr);
  EXPECT_EQ(JournalOf("gem"), Lines{"gem:CollisionEnter:player"});
  EXPECT_EQ(JournalOf("player"), Lines{"player:CollisionEnter:gem"});
}

// Removes the other side's collider and body at once, from inside the callback.
class Stripper : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    GameObject& g = c.gameObject();
    DestroyImmediate(*c.collider);
    if (auto* rb = g.GetComponent<Rigidbody>()) DestroyImmediate(*rb);
  }
};

TEST_F(ContactsTest, RemovingColliderAndBodyAtOnceInsideACallback) {
  GameObject* wall = Make("wall", {0, 0, 0});
  AddBox(wall);
  wall->AddComponent<Stripper>();
  AddProbe(wall, "wall");
  GameObject* ball = Make("ball", {-3, 0, 0});
  AddSphere(ball, 0.25f);
  AddBody(ball, false, false);
  AddProbe(ball, "ball");
  AddMover(ball, {-3, 0, 0}, {0.1f, 0, 0});
  Step(60);
  EXPECT_EQ(ball->GetComponent<SphereCollider>(), nullptr);
  EXPECT_EQ(ball->GetComponent<Rigidbody>(), nullptr);
  // The stripper runs first (it precedes the probe), so the pair is gone before anyone else hears.
  EXPECT_TRUE(JournalOf("ball").empty());
  PhysicsWorld& w = engine().scenes().activeScene().Extension<PhysicsWorld>();
  EXPECT_EQ(w.bodyCount(), 0);
  EXPECT_EQ(w.colliderCount(), 1);
  EXPECT_EQ(w.bulletObjectCount(), 1);
}

TEST_F(ContactsTest, DisabledTargetsHearNothingAndRejoiningEntersAgain) {
  GameObject* zone = Make("zone", {0, 0, 0});
  AddBox(zone, {4, 4, 4}, true);
  ContactProbe* zoneProbe = AddProbe(zone, "zone");
  GameObject* ball = Make("ball", {0, 0, 0});
  SphereCollider* sphere = AddSphere(ball, 0.25f);
  AddBody(ball, false, false);
  AddProbe(ball, "ball");
  zoneProbe->SetEnabled(false);
  Step(3);
  EXPECT_EQ(JournalOf("ball"), Lines{"ball:TriggerEnter:zone"});
  EXPECT_TRUE(JournalOf("zone").empty());
  // A collider that leaves the world drops its pairs silently and enters again on return.
  sphere->SetEnabled(false);
  Step(3);
  sphere->SetEnabled(true);
  Step(3);
  EXPECT_EQ(JournalOf("ball"), (Lines{"ball:TriggerEnter:zone", "ball:TriggerEnter:zone"}));
}

TEST_F(ContactsTest, TriggerAndKinematicFlagsChangeTheKindOfPairAtRunTime) {
  GameObject* box = Make("box", {0, 0, 0});
  BoxCollider* collider = AddBox(box, {2, 2, 2});
  GameObject* ball = Make("ball", {0, 0, 0});
  AddSphere(ball, 0.25f);
  Rigidbody* rb = AddBody(ball, false, false);
  AddProbe(ball, "ball");
  AddMover(ball, {0, 0, 0}, {});  // pinned inside the box
  Step(2);
  collider->isTrigger = true;
  Step(2);
  rb->isKinematic = true;  // a kinematic body still enters triggers
  Step(2);
  collider->isTrigger = false;  // but never touches a static solid
  Step(2);
  EXPECT_EQ(JournalOf("ball"), (Lines{"ball:CollisionEnter:box", "ball:CollisionExit:box",
                                      "ball:TriggerEnter:box", "ball:TriggerExit:box"}));
}

TEST_F(ContactsTest, IgnoredLayersPassThroughWithoutEvents) {
  Physics::IgnoreLayerCollision(8, 9);
  GameObject* wall = Make("wall", {0, 0, 0});
  wall->SetLayer(9);
  AddBox(wall);
  GameObject* ball = Make("ball", {0, 3, 0});
  ball->SetLayer(8);
  AddSphere(ball, 0.25f);
  AddBody(ball);  // falls through the wall
  AddProbe(ball, "ball");
  Step(60);
  EXPECT_TRUE(JournalOf("ball").empty());
  EXPECT_LT(ball->transform().position().y, -1.0f);
  // Restored at run time: the pair forms and the ball stops on the wall's top.
  Physics::IgnoreLayerCollision(8, 9, false);
  ball->transform().SetPosition({0, 2, 0});
  ball->GetComponent<Rigidbody>()->SetVelocity({});
  Step(120);
  EXPECT_EQ(JournalOf("ball"), Lines{"ball:CollisionEnter:wall"});
  EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.05f);
}

TEST_F(ContactsTest, OverlapSphereFiltersByShapeAndLayerInEnableOrder) {
  GameObject* a = Make("a", {2, 0, 0});
  AddBox(a);
  GameObject* b = Make("b", {-2, 0, 0});
  AddSphere(b);
  GameObject* far = Make("far", {0, 0, 9});
  AddBox(far);
  GameObject* rotated = Make("rotated", {0, 2.2f, 0});
  AddBox(rotated, {1, 1, 1});
  rotated->transform().SetRotation(Quaternion::Euler(0, 0, 45));  // a corner reaches down to 1.49
  DestroyImmediate(*b);
  GameObject* c = Make("c", {0, -2.0f, 0});  // reuses b's slot, joined last
  AddSphere(c)->isTrigger = true;
  c->SetLayer(3);
  auto names = [](const std::vector<Collider*>& cs) {
    Lines out;
    for (Collider* x : cs) out.push_back(x->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.6f)), (Lines{"a", "rotated", "c"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.6f, ~(1 << 3))), (Lines{"a", "rotated"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.2f)), (Lines{}));
}

// Static colliders outside the wake area sleep: unlooked at, yet a move
// (here of the parent) or the wake area reaching one brings what changed.
TEST_F(ContactsTest, FarStaticCollidersSleepYetMeetBodiesWhereAndAsTheyNowAre) {
  Engine::Current().SetWakeArea({0, 0, 0}, 10);
  GameObject* stand = Make("stand", {100, 0, 0});
  GameObject* moved = Make("moved", {100, 0, 0});
  moved->transform().SetParent(&stand->transform(), true);
  AddBox(moved, {4, 1, 4});
  GameObject* grown = Make("grown", {-100, 0, 0});
  BoxCollider* growing = AddBox(grown, {1, 1, 1});
  Step(2);                                     // both asleep now
  stand->transform().SetPosition({50, 0, 0});  // still far from the wake area
  growing->size = {6, 1, 6};
  GameObject* a = Make("a", {50, 2, 0});
  AddSphere(a);
  AddBody(a);
  AddProbe(a, "a");
  GameObject* b = Make("b", {-102.5f, 2, 0});  // over the grown box alone
  AddSphere(b);
  AddBody(b);
  AddProbe(b, "b");
  Step(10);
  Engine::Current().SetWakeArea({-100, 0, 0}, 10);
  Step(60);
  EXPECT_EQ(JournalOf("a"), Lines{"a:CollisionEnter:moved"});
  EXPECT_NEAR(a->transform().position().y, 1.0f, 0.05f);
  EXPECT_EQ(JournalOf("b"), Lines{"b:CollisionEnter:grown"});
  EXPECT_NEAR(b->transform().position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace boxer::test

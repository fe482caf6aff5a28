/*
 * Checks how a character is switched between animation and physics, and how its set-up operations
 * behave from code, scene text and content events. The first fixture builds a small jointed body
 * with props. FindObjects gathers the bodies under rigRoot into a list, and the setters,
 * SetEnableRagdoll and RemoveAll then work through that list, so most tests fill it first. Props
 * are a separate list: enabling hides the originals and drops loose copies, which outlive a later
 * disable. The second fixture drives the same operations through an event loaded from content.
 */
#include "fx/fx_ragdoll.h"

#include <gtest/gtest.h>

#include "fx/fx_character.h"
#include "fx/fx_utils.h"
#include "fx_test_world.h"
#include "platform/anim/animator.h"
#include "platform/content/content_event.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/constraint_rig.h"

namespace boxer {
namespace {

class FXRagdollTest : public test::FxWorld {
 protected:
  // A character: animator and rig on the root, a rig of two jointed parts and
  // one hidden part, and two detachable props beside it.
  void SetUp() override {
    FxWorld::SetUp();
    hero = GameObject::Create("hero");
    animator = hero->AddComponent<Animator>();
    rig = hero->AddComponent<ConstraintRig>();
    ragdoll = hero->AddComponent<FXRagdoll>();
    ragdoll->constraintRig = rig;
    GameObject* root = Part("hips", hero, {0, 1, 0});
    GameObject* spine = Part("spine", root, {0, 1.5f, 0});
    auto* joint = spine->AddComponent<CharacterJoint>();
    joint->connectedBody = root->GetComponent<Rigidbody>();
    // The part gets its body and collider before it is switched off, so FindObjects has a real
    // body here to leave out.
    Part("hidden", root, {0, 0.5f, 0})->SetActive(false);
    Part("head", spine, {0, 2, 0});
    ragdoll->rigRoot = &root->transform();
    for (const char* name : {"hat", "glove"}) {
      // The name's first letter picks the side: "hat" goes to x = 0.5 and "glove" to x = -0.5.
      // Both hang from hero and not from hips, which keeps their bodies out of the search under
      // rigRoot.
      GameObject* prop = Part(name, hero, {name[0] == 'h' ? 0.5f : -0.5f, 2.5f, 0});
      prop->transform().SetRotation(Quaternion::Euler(0, 30, 0));
      prop->AddComponent<FXUtils>();
      ragdoll->detachableObjects.emplace_back(prop);
    }
  }
  GameObject* Part(const char* name, GameObject* parent, Vector3 position) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetParent(&parent->transform());
    g->transform().SetPosition(position);
    g->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    // Bodies start kinematic, so a later false on isKinematic shows that the ragdoll changed it.
    g->AddComponent<Rigidbody>()->isKinematic = true;
    return g;
  }
  std::vector<std::string> BodyNames() const {
    std::vector<std::string> names;
    // A reference whose body is gone gives "(empty)", so a comparison reports the gap instead of
    // following a null.
    for (const Ref<Rigidbody>& rb : ragdoll->rigidbodies)
      names.push_back(rb ? rb->gameObject().name() : "(empty)");
    return names;
  }
  // Finds the copy a detached prop leaves behind, by the suffix added to its name.
  GameObject* Loose(const std::string& name) { return Find(name + "(Clone)"); }

  GameObject* hero = nullptr;
  Animator* animator = nullptr;
  ConstraintRig* rig = nullptr;
  FXRagdoll* ragdoll = nullptr;
};

TEST_F(FXRagdollTest, FindObjectsCollectsActiveBodiesInHierarchyOrderAndKeepsASetAnimator) {
  // This entry lies outside rigRoot. It must be gone afterwards, which shows that FindObjects
  // replaces the list and does not add to it.
  ragdoll->rigidbodies.emplace_back(Find("hat")->GetComponent<Rigidbody>());
  ragdoll->FindObjects();
  EXPECT_EQ(BodyNames(), (std::vector<std::string>{"hips", "spine", "head"}));
  EXPECT_EQ(ragdoll->animator.Get(), animator);

  // The empty animator was filled in above; one that is already set, even on another object, has
  // to survive.
  auto* other = GameObject::Create("other")->AddComponent<Animator>();
  ragdoll->animator = other;
  ragdoll->FindObjects();
  EXPECT_EQ(ragdoll->animator.Get(), other);

  ragdoll->rigRoot.Reset();
  // The list and the animator are emptied first, so anything FindObjects filled in without a root
  // would show.
  ragdoll->rigidbodies.clear();
  ragdoll->animator.Reset();
  ragdoll->FindObjects();  // no root: nothing changes
  EXPECT_TRUE(ragdoll->rigidbodies.empty());
  EXPECT_FALSE(ragdoll->animator);
}

TEST_F(FXRagdollTest, EnableRagdollSimulatesThePartsAndKnocksLooseCopiesOff) {
  // Without this the body list would be empty, and the loops over it below would pass without
  // checking anything.
  ragdoll->FindObjects();
  // The pose is read now because Find no longer returns the hat once enabling has hidden it.
  const Vector3 hatPos = Find("hat")->transform().position();
  const Quaternion hatRot = Find("hat")->transform().rotation();
  ragdoll->SetEnableRagdoll(true);

  for (const Ref<Rigidbody>& rb : ragdoll->rigidbodies) {
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_FALSE(rb->gameObject().GetComponent<BoxCollider>()->isTrigger);
  }
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(rig->enabled());
  EXPECT_FALSE(Find("hat"));  // originals hidden
  EXPECT_FALSE(Find("glove"));
  GameObject* hat = Loose("hat");
  ASSERT_NE(hat, nullptr);
  ASSERT_NE(Loose("glove"), nullptr);
  // The copy has no parent, so the character's own movement cannot carry it along.
  EXPECT_EQ(hat->transform().parent(), nullptr);
  EXPECT_EQ(hat->transform().position(), hatPos);
  EXPECT_LT(Quaternion::Angle(hat->transform().rotation(), hatRot), 0.01f);
  EXPECT_FALSE(hat->GetComponent<Rigidbody>()->isKinematic);
  // Thirty steps of 1/60 s make half a second. Free fall at 9.81 covers about 1.2 units in that
  // time, well past the 0.5 asked for below.
  Step(30);
  EXPECT_EQ(hat->GetComponent<FXUtils>(), nullptr);
  EXPECT_LT(hat->transform().position().y, hatPos.y - 0.5f);  // falling

  ragdoll->SetEnableRagdoll(false);
  EXPECT_TRUE(Find("hat"));
  EXPECT_TRUE(Find("glove"));
  EXPECT_EQ(Loose("hat"), hat);  // the copies stay
  for (const Ref<Rigidbody>& rb : ragdoll->rigidbodies) {
    EXPECT_TRUE(rb->isKinematic);
    // Disabling sets the colliders to triggers itself; the fixture never did, so this is not an
    // earlier value coming back.
    EXPECT_TRUE(rb->gameObject().GetComponent<BoxCollider>()->isTrigger);
  }
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(rig->enabled());
}

TEST_F(FXRagdollTest, DetachablesStopAtTheFirstInactiveEntry) {
  GameObject* third = Part("boot", hero, {0, 0, 1});
  ragdoll->detachableObjects.emplace_back(third);
  // The list is now hat, glove, boot with the middle one inactive. The hat is copied and the walk
  // ends at the glove, so the boot stays in place although it is active.
  Find("glove")->SetActive(false);
  ragdoll->SetEnableRagdoll(true);
  EXPECT_NE(Loose("hat"), nullptr);
  EXPECT_EQ(Loose("glove"), nullptr);
  EXPECT_EQ(Loose("boot"), nullptr);
  EXPECT_TRUE(third->activeSelf());

  ragdoll->SetEnableRagdoll(true);  // the first entry is hidden now: no new copies
  std::vector<GameObject*> hats;
  // Counts over all root objects, because a look-up by name gives one object and would not reveal
  // a second copy.
  for (GameObject* g : engine().scenes().activeScene().GetRootGameObjects())
    if (g->name() == "hat(Clone)") hats.push_back(g);
  EXPECT_EQ(hats.size(), 1u);
}

TEST_F(FXRagdollTest, SettersReachEveryBodyAndRemoveAllStripsTheParts) {
  ragdoll->FindObjects();
  ragdoll->SetCollisionDetecionMode(CollisionDetectionMode::ContinuousDynamic);
  ragdoll->SetIsTrigger(true);
  ragdoll->SetIsKinematic(false);
  for (const Ref<Rigidbody>& rb : ragdoll->rigidbodies) {
    EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode::ContinuousDynamic);
    EXPECT_TRUE(rb->gameObject().GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FALSE(rb->isKinematic);
  }
  EXPECT_EQ(ragdoll->GetCollisionDetecionMode(), CollisionDetectionMode::ContinuousDynamic);

  GameObject* spine = Find("spine");
  // The box was added first by Part, and RemoveAll takes just that one collider from the spine.
  spine->AddComponent<SphereCollider>();  // a second collider stays
  ragdoll->RemoveAll();
  EXPECT_EQ(ragdoll->rigidbodies.size(), 3u);  // the list is left as it is
  for (const char* name : {"hips", "spine", "head"}) {
    GameObject* g = Find(name);
    EXPECT_EQ(g->GetComponent<Rigidbody>(), nullptr) << name;
    EXPECT_EQ(g->GetComponent<BoxCollider>(), nullptr) << name;
    // Asking for the base type Joint also covers the CharacterJoint on the spine, the one part
    // that has a joint.
    EXPECT_EQ(g->GetComponent<Joint>(), nullptr) << name;
  }
  EXPECT_NE(spine->GetComponent<SphereCollider>(), nullptr);
  // The entry is still in the list, but its reference reads as empty once the body is destroyed.
  EXPECT_FALSE(ragdoll->rigidbodies[0]);
  // Goes through the parent's transform, since the fixture's Find does not return inactive
  // objects.
  Transform* hidden = Find("hips")->transform().Find("hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_NE(hidden->gameObject().GetComponent<Rigidbody>(), nullptr);  // not in the list
}

TEST_F(FXRagdollTest, ContentSetsPropertiesAfterReferencesAndCopiesDoNotReplayThem) {
  // The properties act on the listed bodies, and "arm" is declared further down than the ragdoll.
  // Were they applied before the reference is resolved, they would reach no body and the arm would
  // keep its defaults.
  ASSERT_EQ(LoadSceneText(R"({"objects": [{"id": "c", "name": "char", "components": [
      {"type": "FXRagdoll", "rigidbodies": [{"ref": "arm"}], "IsKinematic": true,
       "CollisionDetecionMode": "Continuous"},
      {"type": "FXCharacter", "animator": {"ref": "c"}}, {"type": "Animator"}],
    "children": [{"id": "arm", "name": "arm", "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider"}]}]}]})"),
            "");
  GameObject* loaded = Find("char");
  auto* r = loaded->GetComponent<FXRagdoll>();
  Rigidbody* arm = Find("arm")->GetComponent<Rigidbody>();
  EXPECT_TRUE(arm->isKinematic);
  EXPECT_EQ(arm->collisionDetectionMode, CollisionDetectionMode::Continuous);
  EXPECT_TRUE(r->GetIsKinematic());
  EXPECT_EQ(loaded->GetComponent<FXCharacter>()->animator.Get(), loaded->GetComponent<Animator>());

  // Enabling turns the loaded IsKinematic from true to false. A copy that ran the content's
  // properties again would come out true, so the false values below tell the two apart.
  r->SetEnableRagdoll(true);
  GameObject* copy = Instantiate(*loaded);
  auto* rc = copy->GetComponent<FXRagdoll>();
  EXPECT_FALSE(rc->GetEnableRagdoll());  // not carried over
  EXPECT_FALSE(rc->GetIsKinematic());    // the backing value is
  EXPECT_FALSE(rc->rigidbodies[0]->isKinematic);
  EXPECT_NE(rc->rigidbodies[0].Get(), arm);  // remapped into the copy
}

// Stands in for a content button: fires its event when told to.
class EventButton : public Component {
 public:
  ContentEvent onClick;
};

class FXContentEventTest : public test::FxWorld {
 protected:
  // The base registration stays in place so that the scene can name the effect types as well as
  // the button and its onClick field.
  void RegisterTypes(TypeRegistry& r) override {
    FxWorld::RegisterTypes(r);
    RegisterComponent<EventButton>(r, "EventButton").Field("onClick", &EventButton::onClick);
  }
};

TEST_F(FXContentEventTest, SetUpOperationsAndExplodeAreCallableFromContentEvents) {
  ASSERT_EQ(LoadSceneText(R"({"objects": [
    {"id": "c", "name": "char", "components": [{"type": "Animator"},
      {"type": "FXRagdoll", "rigRoot": {"ref": "arm"}}],
     "children": [{"id": "arm", "name": "arm", "transform": {"position": [1, 0, 0]},
       "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}]}]},
    {"id": "bomb", "name": "bomb", "components": [{"type": "FXExplosion"}]},
    {"id": "b", "name": "button", "components": [{"type": "EventButton", "onClick": [
      {"target": {"ref": "c"}, "component": "FXRagdoll", "method": "FindObjects"},
      {"target": {"ref": "bomb"}, "component": "FXExplosion", "method": "Explode"},
      {"target": {"ref": "c"}, "component": "FXRagdoll", "method": "RemoveAll"}]}]}]})"),
            "");
  auto* r = Find("char")->GetComponent<FXRagdoll>();
  // The calls run in the order listed, and the last depends on the first: FindObjects puts the arm
  // in the list, and RemoveAll strips what the list holds. With RemoveAll first, the list would be
  // empty and the arm would keep its body.
  Find("button")->GetComponent<EventButton>()->onClick.Invoke();
  EXPECT_EQ(r->rigidbodies.size(), 1u);
  EXPECT_EQ(r->animator.Get(), Find("char")->GetComponent<Animator>());
  EXPECT_EQ(Find("arm")->GetComponent<Rigidbody>(), nullptr);  // found, pushed, then removed
  EXPECT_EQ(Find("arm")->GetComponent<SphereCollider>(), nullptr);
}

}  // namespace
}  // namespace boxer

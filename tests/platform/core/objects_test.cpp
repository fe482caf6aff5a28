/*
 * Checks how objects are copied, found, wired together and carried across scene loads. Templates
 * and scenes are loaded from content, changed in memory and then copied or loaded again, which
 * shows what is shared, what is remapped and what is restored. Probe components record the calls
 * they receive, so the tests can compare the order of callbacks and events as well as the final
 * state.
 */
#include <gtest/gtest.h>

#include "platform/content/asset_cache.h"
#include "platform/core/scene.h"
#include "probe.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

using test::Journal;
using test::Probe;

class ObjectsTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { Probe::Register(r); }
  void SetUp() override {
    WorldTest::SetUp();
    Journal().clear();
  }
};

TEST_F(ObjectsTest, InstantiateNamesTheCopyAndRemapsInnerReferences) {
  GameObject* outside = GameObject::Create("Outside");
  std::vector<ContentError> errors;
  Ref<GameObject> tmpl = engine().System<AssetCache>().LoadTemplate("prefabs/pair.json", errors);
  ASSERT_TRUE(tmpl) << JoinErrors(errors);
  // The template itself never wakes.
  EXPECT_TRUE(Journal().empty());
  // Set on the loaded template, not in its file, so finding 42 in the copy shows that Instantiate
  // copies the live object.
  tmpl->GetComponent<Probe>()->counter = 42;
  GameObject* copy = Instantiate(*tmpl, Vector3{5, 0, 0}, Quaternion::identity());
  EXPECT_EQ(copy->name(), "Pair(Clone)");
  EXPECT_EQ(copy->GetChild(0)->name(), "Kid");
  EXPECT_EQ(copy->transform().position(), (Vector3{5, 0, 0}));
  auto* root = copy->GetComponent<Probe>();
  auto* kid = copy->GetChild(0)->GetComponent<Probe>();
  EXPECT_EQ(root->counter, 42);
  EXPECT_EQ(root->other.Get(), copy->GetChild(0));
  EXPECT_EQ(root->peer.Get(), kid);
  // References up the tree are remapped too: the kid points at the new root, not at the template.
  EXPECT_EQ(kid->other.Get(), copy);
  // Creation callbacks of the copy ran inside the call, parent first.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));

  // A reference outside the copied tree is kept as it is.
  root->other = Ref<GameObject>(outside);
  // The source is itself a copy, so the suffix is added twice. In one call the reference to the
  // outside object stays, while peer, which points inside the tree, moves to the new kid.
  GameObject* second = Instantiate(*copy);
  EXPECT_EQ(second->name(), "Pair(Clone)(Clone)");
  EXPECT_EQ(second->GetComponent<Probe>()->other.Get(), outside);
  EXPECT_EQ(second->GetComponent<Probe>()->peer.Get(), second->GetChild(0)->GetComponent<Probe>());
}

TEST_F(ObjectsTest, ContentEventsFireInOrderAndSkipDestroyedTargets) {
  // The calls alternate between Y and Z to show that they run in list order and are not grouped by
  // target. The last one names GameObject as its component and so acts on the object itself.
  ASSERT_EQ(LoadSceneText(R"({"objects": [
    {"id": "x", "name": "X", "components": [{"type": "Probe", "label": "x", "onFire": [
      {"target": {"ref": "y"}, "component": "Probe", "method": "Add", "args": [2]},
      {"target": {"ref": "z"}, "component": "Probe", "method": "Say", "args": ["hi"]},
      {"target": {"ref": "y"}, "component": "Probe", "method": "Add", "args": [3]},
      {"target": {"ref": "z"}, "component": "GameObject", "method": "SetActive", "args": [false]}
    ]}]},
    {"id": "y", "name": "Y", "components": [{"type": "Probe", "label": "y"}]},
    {"id": "z", "name": "Z", "components": [{"type": "Probe", "label": "z"}]}
  ]})"),
            "");
  Journal().clear();
  Find("X")->GetComponent<Probe>()->Fire();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"y.Add 2", "z.Say hi", "y.Add 3", "z.OnDisable"}));
  // Z still exists, but the lookup by name passes over inactive objects.
  EXPECT_EQ(Find("Z"), nullptr);

  DestroyImmediate(*Find("Y"));
  Journal().clear();
  Find("X")->GetComponent<Probe>()->Fire();  // the calls to Y are skipped
  // Z is inactive by now and still receives Say. Its SetActive(false) changes nothing this time,
  // so no second OnDisable is logged.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"z.Say hi"}));

  // This probe lives on the stack and belongs to no object, which is enough for firing an event.
  Probe empty;  // an empty event does nothing
  empty.Fire();
}

// A service in the style of the game's singletons: made once from its resource,
// kept across scene loads.
struct Counter {
  // Being static, this handle can outlast the object and the engine of a test, so the test below
  // resets it at its start and end.
  static Ref<Probe> instance;
  static Probe& Instance() {
    // The handle reads as empty when it was never set and also once its object is destroyed;
    // either way a new service is made.
    if (!instance) {
      Ref<GameObject> tmpl = Resources::Load("SYS Counter");
      GameObject* g = Instantiate(*tmpl);
      // Without this the next scene load would destroy the service along with the scene's own
      // objects.
      DontDestroyOnLoad(*g);
      instance = Ref<Probe>(g->GetComponent<Probe>());
    }
    return *instance;
  }
};
Ref<Probe> Counter::instance;

TEST_F(ObjectsTest, LoadSceneRestoresContentWhileAServiceKeepsItsState) {
  Counter::instance.Reset();
  // The position in this list is the index used below: 0 loads one.json and 1 loads two.json.
  engine().scenes().SetBuildList({"scenes/one.json", "scenes/two.json"});
  // Loads at once and returns the error text, empty on success, unlike LoadScene, which waits for
  // the end of the frame.
  ASSERT_EQ(engine().scenes().LoadSceneNow(0), "");
  Probe& service = Counter::Instance();
  EXPECT_EQ(&Counter::Instance(), &service);  // made once
  EXPECT_EQ(service.counter, 7);
  service.counter = 99;

  Probe* a = Find("A")->GetComponent<Probe>();
  EXPECT_EQ(a->peer.Get(), Find("B")->GetComponent<Probe>());
  // These changes to A and B must be lost in the reload, while the 99 set on the service must
  // survive it.
  a->counter = -1;
  Find("B")->transform().SetPosition({9, 9, 9});
  Ref<Probe> oldA(a);

  engine().scenes().LoadScene(0);  // at the end of this frame
  EXPECT_TRUE(oldA);
  Step(1);
  EXPECT_FALSE(oldA);
  // A new A has been built from the file, so its counter is 5 again and not -1.
  EXPECT_EQ(Find("A")->GetComponent<Probe>()->counter, 5);
  EXPECT_EQ(Find("B")->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(Counter::Instance().counter, 99);
  EXPECT_EQ(&Counter::Instance(), &service);

  engine().scenes().LoadScene(1);
  Step(1);
  EXPECT_EQ(Find("A"), nullptr);
  EXPECT_NE(Find("C"), nullptr);
  EXPECT_EQ(engine().scenes().activeScene().buildIndex(), 1);
  EXPECT_NE(Find("SYS Counter(Clone)"), nullptr);
  Counter::instance.Reset();
}

TEST_F(ObjectsTest, ComponentLookupsAcrossTheHierarchy) {
  ASSERT_EQ(LoadSceneText(R"({"objects": [
    {"name": "Root", "children": [
      {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]},
      {"name": "Mid", "children": [{"name": "Leaf", "components": [{"type": "Probe", "label": "leaf"}]}]}
    ]}]})"),
            "");
  GameObject* root = Find("Root");
  EXPECT_EQ(root->GetComponentInChildren<Probe>()->label, "leaf");
  // Passing true includes inactive objects. Off comes before Mid among the children, so its probe
  // is now the first one found.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true)->label, "off");
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
  GameObject* leaf = Find("Leaf");
  // The search upward begins at the object itself, so the leaf gets its own transform, not that of
  // Mid.
  EXPECT_EQ(leaf->GetComponentInParent<Transform>(), &leaf->transform());
  EXPECT_EQ(root->transform().Find("Mid/Leaf"), &leaf->transform());
  EXPECT_EQ(root->GetChild(1)->GetChild(0), leaf);
  // An index past the last child gives null.
  EXPECT_EQ(root->GetChild(5), nullptr);
}

TEST_F(ObjectsTest, TransformWorldAndLocalPoses) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  // With false the child's local values are kept and now count relative to the parent; true, used
  // further down, keeps the world pose instead.
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 1});
  // +Z turned 90 degrees about Y points along +X; scaled by 2.
  Vector3 p = child->transform().position();
  // The parent's position 10 plus the local offset 1 times the scale 2 gives 12.
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  child->transform().SetParent(nullptr, true);  // world pose kept
  EXPECT_NEAR(child->transform().position().x, 12, 1e-4);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3);
  // Adds to the 90 degrees kept from the former parent, which makes 180.
  child->transform().Rotate({0, 90, 0});
  EXPECT_NEAR(child->transform().eulerAngles().y, 180, 1e-3);
  // A transform cannot become its own parent; the call is refused and returns false.
  EXPECT_FALSE(parent->transform().SetParent(&parent->transform()));
}

}  // namespace
}  // namespace boxer

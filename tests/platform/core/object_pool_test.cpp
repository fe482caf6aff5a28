#include "platform/core/object_pool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/content/asset_cache.h"
#include "platform/core/object_functions.h"
#include "platform/core/scene.h"
#include "probe.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

using test::Journal;
using test::Probe;

class ObjectPoolTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { Probe::Register(r); }
  void SetUp() override {
    WorldTest::SetUp();
    std::vector<ContentError> errors;
    tmpl = engine().System<AssetCache>().LoadTemplate("prefabs/pair.json", errors);
    ASSERT_TRUE(tmpl) << JoinErrors(errors);
    tmpl->GetComponent<Probe>()->counter = 42;
    Journal().clear();
  }
  ObjectPool& pool() { return engine().scenes().activeScene().Extension<ObjectPool>(); }
  Ref<GameObject> tmpl;
};

TEST_F(ObjectPoolTest, ATakenCopyIsCleanAgainAndOldHandlesStayEmpty) {
  WarmPool(*tmpl, 1);
  EXPECT_EQ(pool().parkedCount(*tmpl), 1);
  EXPECT_TRUE(Journal().empty());  // parked copies get no callbacks
  GameObject* first = Spawn(*tmpl, Vector3{5, 0, 0}, Quaternion::identity());
  EXPECT_EQ(pool().parkedCount(*tmpl), 0);
  EXPECT_EQ(first->name(), "Pair(Clone)");
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));
  Step();

  // Use it: change fields, names, pose, activity, and start a delayed call.
  Probe* root = first->GetComponent<Probe>();
  GameObject* kid = first->GetChild(0);
  Ref<GameObject> oldRoot(first), oldKid(kid);
  Ref<Probe> oldProbe(root);
  root->counter = 7;
  root->label = "used";
  root->other.Reset();
  first->SetName("Renamed");
  first->SetTag("Player");
  kid->SetActive(false);
  kid->transform().SetLocalPosition({1, 2, 3});
  root->Invoke("Fire", 0.5f);
  Journal().clear();

  Destroy(*first);
  Step();
  // Parked as a destroy would leave it: callbacks ran, handles read empty.
  ASSERT_GE(Journal().size(), 3u);
  EXPECT_EQ(std::vector<std::string>(Journal().end() - 3, Journal().end()),
            (std::vector<std::string>{"used.OnDisable", "used.OnDestroy", "kid.OnDestroy"}));
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldKid);
  EXPECT_FALSE(oldProbe);
  EXPECT_EQ(pool().parkedCount(*tmpl), 1);
  EXPECT_EQ(FindObject("Renamed"), nullptr);

  Journal().clear();
  GameObject* second = Spawn(*tmpl);
  EXPECT_EQ(second, first);  // the same memory, used again
  EXPECT_FALSE(oldRoot);     // an old handle never reaches the new use
  EXPECT_EQ(second->name(), "Pair(Clone)");
  EXPECT_EQ(second->tag(), "Untagged");
  EXPECT_EQ(second->transform().position(), Vector3::zero());
  Probe* again = second->GetComponent<Probe>();
  EXPECT_EQ(again->counter, 42);
  EXPECT_EQ(again->label, "root");
  EXPECT_EQ(again->other.Get(), second->GetChild(0));
  EXPECT_EQ(again->peer.Get(), second->GetChild(0)->GetComponent<Probe>());
  EXPECT_TRUE(second->GetChild(0)->activeInHierarchy());
  EXPECT_EQ(second->GetChild(0)->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));
  Journal().clear();
  StepSeconds(1);
  // Start runs again; the delayed call of the last use is gone.
  EXPECT_FALSE(again->IsInvoking("Fire"));
  EXPECT_EQ(Journal().front(), "root.Start");
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "kid.Start"), 1);
}

TEST_F(ObjectPoolTest, AnEmptyPoolGrowsAndAChangedCopyIsDestroyedNotParked) {
  GameObject* a = Spawn(*tmpl);  // nothing warm: a new copy
  GameObject* b = Spawn(*tmpl, &a->transform());
  EXPECT_EQ(b->transform().parent(), &a->transform());
  Step();
  Destroy(*b);
  Step();
  EXPECT_EQ(pool().parkedCount(*tmpl), 1);
  EXPECT_EQ(b->transform().parent(), nullptr);  // parked at the scene's root

  // A copy that lost a component in use cannot be made clean by copying.
  Ref<GameObject> changed(a);
  Destroy(*a->GetChild(0)->GetComponent<Probe>());
  Step();
  Destroy(*a);
  Step();
  EXPECT_FALSE(changed);
  EXPECT_EQ(pool().parkedCount(*tmpl), 1);

  // An object of no pool is destroyed as before.
  Ref<GameObject> plain(Instantiate(*tmpl));
  Destroy(*plain);
  Step();
  EXPECT_FALSE(plain);
  EXPECT_EQ(pool().parkedCount(*tmpl), 1);
}

}  // namespace
}  // namespace boxer

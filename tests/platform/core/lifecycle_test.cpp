/*
 * Steps a small world frame by frame and compares the callbacks recorded in the journal with the
 * exact order expected. The tests cover creation, fixed steps, activation, parenting and
 * destruction, and when a system made in mid-frame begins to run. Most tests clear the journal
 * after the setup, so that only the callbacks of the step in question are compared.
 */
#include <gtest/gtest.h>

#include "platform/core/object_functions.h"
#include "probe.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

using test::Journal;
using test::Probe;

class LifecycleTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { Probe::Register(r); }
  void SetUp() override {
    WorldTest::SetUp();
    // The journal is static and outlives each test, so entries of an earlier test must go.
    Journal().clear();
  }
  // The order here decides what the journal shows. On an active object Awake and OnEnable run
  // inside AddComponent, so they are logged under the default label "p"; on an inactive one they
  // wait for activation and carry the real label. Disabling comes last, so an active object made
  // with enabled false also logs OnDisable under its own label.
  Probe* Make(const std::string& label, bool active = true, bool enabled = true) {
    GameObject* g = GameObject::Create(label);
    g->SetActive(active);
    auto* p = g->AddComponent<Probe>();
    p->label = label;
    p->SetEnabled(enabled);
    return p;
  }
};

TEST_F(LifecycleTest, CreationFirstFrameAndLaterFrames) {
  // Awake and OnEnable run inside AddComponent, before the label is set.
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Probe>()->label = "a";
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Journal().clear();
  // 1/60 s frames with 0.02 s fixed steps: the first frame has no fixed step.
  Step(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  Journal().clear();
  Step(1);  // 2/60 s > 0.02 s: one fixed step, before Update
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedStep) {
  Make("a");
  Journal().clear();
  // 0.05 s holds two whole steps of 0.02 s, with 0.01 s left over.
  Step(1, 0.05f);  // two fixed steps in this frame
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.FixedUpdate",
                                                 "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentsAndInactiveObjectsGetNoCallbacks) {
  Make("off", true, false);
  Probe* sleeper = Make("sleep", false, true);
  // A disabled component on an active object is woken but not enabled.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "off.OnDisable"}));
  Journal().clear();
  Step(3);
  EXPECT_TRUE(Journal().empty());
  sleeper->gameObject().SetActive(true);
  // This is the fourth frame: the time goes from 0.05 s to 0.067 s and passes only the fixed step
  // at 0.06 s, hence the single FixedUpdate.
  Step(1);
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"sleep.Awake", "sleep.OnEnable", "sleep.Start",
                                      "sleep.FixedUpdate", "sleep.Update", "sleep.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheChildren) {
  Probe* parent = Make("parent");
  Probe* child = Make("child");
  child->transform().SetParent(&parent->transform());
  // Uses up Start, so that the journal checked below holds nothing but the effect of the
  // deactivation.
  Step(1);
  Journal().clear();
  parent->gameObject().SetActive(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  // The child's own flag is untouched; only its state in the hierarchy follows the parent.
  EXPECT_TRUE(child->gameObject().activeSelf());
  Journal().clear();
  Step(1);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Probe* p = Make("a");
  Ref<Probe> ref(p);
  Ref<GameObject> obj(&p->gameObject());
  Step(1);
  Journal().clear();
  Destroy(p->gameObject());
  EXPECT_TRUE(ref);  // still there for the rest of this frame
  // Destroy was called between frames, so the object still gets this whole frame before OnDisable
  // and OnDestroy run at its end.
  Step(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate",
                                                 "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(obj);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayAndDestroyImmediate) {
  Probe* a = Make("a");
  Probe* b = Make("b");
  Ref<Probe> ra(a), rb(b);
  Destroy(a->gameObject(), 0.1f);
  DestroyImmediate(b->gameObject());
  EXPECT_FALSE(rb);
  Step(5);  // 0.083 s
  EXPECT_TRUE(ra);
  // Seven frames make 0.117 s, past the 0.1 s delay.
  Step(2);
  EXPECT_FALSE(ra);
}

TEST_F(LifecycleTest, ObjectDestroyedFromItsOwnUpdateIsSafe) {
  struct SelfDestroy : Component {
    // The destroy is deferred, so Update returns into an object that still exists.
    void Update() override { Destroy(gameObject()); }
  };
  GameObject* g = GameObject::Create("x");
  g->AddComponent<SelfDestroy>();
  Ref<GameObject> r(g);
  Step(2);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, FindObjectSeesOnlyActiveObjectsByExactName) {
  Make("Boss");
  Make("hidden", false);
  EXPECT_NE(Find("Boss"), nullptr);
  EXPECT_EQ(Find("boss"), nullptr);
  EXPECT_EQ(Find("hidden"), nullptr);
}

struct CountingSystem : EngineSystem {
  int inputs = 0, renders = 0;
  void OnInput() override { ++inputs; }
  void OnRender() override { ++renders; }
};

TEST_F(LifecycleTest, AModuleMadeDuringAFrameJoinsTheNextOne) {
  struct MakesSystem : Component {
    // The first call makes the system; the calls of later frames find the same one, so its counts
    // go on.
    void Update() override { Engine::Current().System<CountingSystem>(); }
  };
  GameObject::Create("m")->AddComponent<MakesSystem>();
  Step(1);
  auto* s = engine().FindSystem<CountingSystem>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->renders, 0);  // made in Update: not part of this frame's hooks
  Step(2);
  // Two, not three: the frame that made the system gave it no input call either.
  EXPECT_EQ(s->inputs, 2);
  EXPECT_EQ(s->renders, 2);
}

}  // namespace
}  // namespace boxer

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/asset_cache.h"
#include "platform/content/reflect.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

std::vector<std::string> journal;

/// What the clips' events call: writes its argument into the journal.
struct Journal : Component {
  void Mark(std::string what) { journal.push_back(std::move(what)); }
};

using Marks = std::vector<std::string>;

class AnimationEventTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterAnimTypes(r);
    RegisterComponent<Journal>(r, "Journal").Method("Mark", &Journal::Mark);
  }
  std::string ContentDir() const override { return std::string(BOXER_TEST_DIR) + "/data"; }
  void SetUp() override {
    WorldTest::SetUp();
    journal.clear();
    // Boxer / Hips / Arm, a journal on the animated object and on the arm.
    GameObject* root = GameObject::Create("Boxer");
    root->AddComponent<Journal>();
    GameObject* hips = GameObject::Create("Hips");
    hips->transform().SetParent(&root->transform());
    GameObject* arm = GameObject::Create("Arm");
    arm->transform().SetParent(&hips->transform());
    arm->AddComponent<Journal>();
    animator = root->AddComponent<Animator>();
    animator->controller = Load<AnimatorController>("anims/events.controller.json");
    ASSERT_NE(animator->controller, nullptr);
  }
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    errors.clear();
    return std::dynamic_pointer_cast<T>(engine().System<AssetCache>().Load(path, errors));
  }
  /// The journal so far, emptied.
  Marks Take() { return std::exchange(journal, {}); }

  Animator* animator = nullptr;
  std::vector<ContentError> errors;
};

const Marks kTurn = {"start", "quarter", "arm", "half", "half again"};

TEST_F(AnimationEventTest, EachPassOfALoopRunsItsEventsOnceInTimeOrder) {
  Step(29);
  EXPECT_EQ(Take(), (Marks{"start", "quarter"}));
  Step(2);  // across 0.5 s
  EXPECT_EQ(Take(), (Marks{"arm", "half", "half again"}));
  Step(28);
  EXPECT_EQ(Take(), Marks{});
  Step(60);
  EXPECT_EQ(Take(), kTurn);  // the next pass, again
}

TEST_F(AnimationEventTest, LongStepsAndFastPlaybackRunEveryPassedEventInOrder) {
  // A slow frame jumps over several moments at once.
  Step(1, 0.3f);
  EXPECT_EQ(Take(), (Marks{"start", "quarter"}));
  // Five times the speed: one third of a second covers 1 2/3 passes.
  animator->speed = 5;
  Step(1, 1.0f / 3);
  Marks want = {"arm", "half", "half again", "start", "quarter", "arm", "half", "half again"};
  EXPECT_EQ(Take(), want);
  // Half speed: a second of frames is half a pass.
  animator->speed = 0.5f;
  Step(60);
  EXPECT_EQ(Take(), (Marks{"start", "quarter"}));
}

TEST_F(AnimationEventTest, NothingRunsWhileTimeStandsStill) {
  Time::SetTimeScale(0);
  Step(120);
  EXPECT_EQ(Take(), Marks{});
  animator->speed = 0;
  Time::SetTimeScale(1);
  Step(120);
  EXPECT_EQ(Take(), Marks{});
  animator->speed = 1;
  Step(1);
  EXPECT_EQ(Take(), Marks{"start"});
}

TEST_F(AnimationEventTest, AHeldClipRunsItsEventsOncePerPlayAndARestartEndsTheFrame) {
  animator->Play("Once");
  Step(1, 0.3f);
  Step(1, 0.3f);
  // "middle" restarts the animator on the loop, so the frame's later calls are dropped.
  EXPECT_EQ(Take(), Marks{"middle"});
  EXPECT_EQ(animator->currentStateName(), "Beat");
  animator->Play("Once", 0, 0.9f);
  Step(6);
  Step(60);
  EXPECT_EQ(Take(), Marks{"end"});  // at the last moment, once, though the pose is held
}

TEST_F(AnimationEventTest, BadEventsAreReportedWithTheirFileAndPlace) {
  EXPECT_EQ(Load<AnimationClip>("anims/late_event.json"), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].ToString().find("anims/late_event.json"), std::string::npos);
  EXPECT_NE(errors[0].ToString().find("events[0].time must lie within the clip (0 to 1 s)"),
            std::string::npos)
      << errors[0].ToString();
  EXPECT_EQ(Load<AnimationClip>("anims/unknown_call.json"), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].ToString().find("events[0].calls[0].method: Journal has no "
                                      "content-callable method \"Shout\""),
            std::string::npos)
      << errors[0].ToString();

  // A path that names no child is told once, when the clips are bound.
  animator->controller = Load<AnimatorController>("anims/lost.controller.json");
  Step(60);
  EXPECT_TRUE(log().Contains("calls Mark on \"Hips/Tail\", which is not below it"));
  EXPECT_EQ(Take(), Marks{});
}

}  // namespace
}  // namespace boxer

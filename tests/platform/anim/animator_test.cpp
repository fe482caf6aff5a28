/*
 * Steps an Animator through fixed frames of 1/60 s and compares the pose it writes with the angle
 * expected for that clip time. The first fixture builds a small object hierarchy and loads a
 * controller from the test data, so a test starts a state or sets a parameter, steps the world,
 * then reads the arm and hips back. Other tests feed in faulty files and check the reported text,
 * or build the animator from scene JSON. A second fixture points at the shipped content instead
 * and checks that the sample controller loads complete.
 */
#include <gtest/gtest.h>

#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/asset_cache.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

class AnimatorTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { RegisterAnimTypes(r); }
  std::string ContentDir() const override { return std::string(BOXER_TEST_DIR) + "/data"; }
  // Object names matter here, since clips reach their targets by name below the animated root. A
  // controller that fails to load is a fatal failure, so googletest skips the test body and no
  // test runs with a null controller.
  void SetUp() override {
    WorldTest::SetUp();
    // Boxer / Hips / Arm
    GameObject* root = GameObject::Create("Boxer");
    GameObject* hips = GameObject::Create("Hips");
    hips->transform().SetParent(&root->transform());
    arm = &GameObject::Create("Arm")->transform();
    arm->SetParent(&hips->transform());
    this->hips = &hips->transform();
    animator = root->AddComponent<Animator>();
    animator->controller = LoadController("anims/boxer.controller.json");
    ASSERT_NE(animator->controller, nullptr);
  }
  // Clears the errors first, so errors[0] belongs to this load and not an earlier one. The cast
  // also gives null for an asset of another type, so tests of refused files check the error text
  // as well as the null.
  std::shared_ptr<AnimatorController> LoadController(const std::string& path) {
    errors.clear();
    auto a = engine().System<AssetCache>().Load(path, errors);
    return std::dynamic_pointer_cast<AnimatorController>(a);
  }
  // Wrapped because an Euler angle can come back a full turn away from the expected one; a pose
  // just below zero could otherwise fail a comparison with 0.
  float ArmZ() const { return Mathf::WrapAngle(arm->localEulerAngles().z); }
  float ArmX() const { return Mathf::WrapAngle(arm->localEulerAngles().x); }

  Animator* animator = nullptr;
  Transform* arm = nullptr;
  Transform* hips = nullptr;
  std::vector<ContentError> errors;
};

// Swing turns the arm 90 degrees in one second, so 0.5 s gives 45 and a single frame gives 1.5.
// The second Play comes mid-swing: without a restart the arm would read about 46.5 instead of 1.5.
TEST_F(AnimatorTest, PlayRestartsTheStateFromItsStartEvenWhilePlaying) {
  animator->Play("Swing");
  StepSeconds(0.5f);
  EXPECT_NEAR(ArmZ(), 45, 1.0f);
  EXPECT_NEAR(hips->localPosition().y, 1.5f, 0.02f);
  animator->Play("Swing");
  Step(1);
  EXPECT_NEAR(ArmZ(), 90.0f / 60, 0.2f);  // one frame in
  EXPECT_NEAR(animator->normalizedTime(), 1.0f / 60, 1e-4f);
  // The third argument is a normalized start time: half-way in, plus one frame, gives 46.5
  // degrees. The 0.6 s that follow carry the clip past its end at 1 s.
  animator->Play("Swing", 0, 0.5f);
  Step(1);
  EXPECT_NEAR(ArmZ(), 45 + 90.0f / 60, 0.3f);
  // The non-looping clip holds its last pose, then its exit-time transition returns to Idle.
  StepSeconds(0.6f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_NEAR(ArmZ(), 0, 0.01f);
}

TEST_F(AnimatorTest, BoolParametersDriveBlendedTransitions) {
  Step(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetBool("IsWave", true);
  EXPECT_TRUE(animator->GetBool("IsWave"));
  Step(6);  // 0.1 s of the 0.2 s blend: half-way from 0 to 90 degrees about x
  EXPECT_TRUE(animator->isInTransition());
  // The current state is already the destination while the blend is still running.
  EXPECT_EQ(animator->currentStateName(), "Wave");
  EXPECT_NEAR(ArmX(), 45, 4.0f);
  // 6 + 12 frames make 0.3 s, well past the 0.2 s blend, so the pose is now Wave's alone.
  Step(12);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_NEAR(ArmX(), 90, 0.01f);
  animator->SetBool("IsWave", false);  // no blend back
  Step(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_NEAR(ArmX(), 0, 0.01f);
  // An unknown parameter or state is logged and otherwise ignored; the animator stays in Idle.
  animator->SetBool("NoSuchFlag", true);
  EXPECT_TRUE(log().Contains("no parameter \"NoSuchFlag\""));
  animator->Play("NoSuchState");
  EXPECT_TRUE(log().Contains("no state \"NoSuchState\""));
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, SpeedZeroAndDisablingHoldThePose) {
  animator->Play("Swing");
  StepSeconds(0.25f);
  animator->speed = 0;
  float held = ArmZ();
  StepSeconds(1);
  // Exact equality is intended: at speed 0 the pose must not drift at all.
  EXPECT_EQ(ArmZ(), held);
  // Play at speed 0 jumps to the start and stays there.
  animator->Play("Swing");
  StepSeconds(0.5f);
  EXPECT_NEAR(ArmZ(), 0, 0.01f);
  // Double speed for 0.25 s covers 0.5 s of the clip, hence 45 degrees.
  animator->speed = 2;
  StepSeconds(0.25f);
  EXPECT_NEAR(ArmZ(), 45, 2.0f);
  // A disabled animator writes nothing: another writer's pose survives.
  animator->SetEnabled(false);
  arm->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  StepSeconds(0.5f);
  EXPECT_NEAR(Mathf::WrapAngle(arm->localEulerAngles().y), 30, 0.01f);
}

TEST_F(AnimatorTest, ScaleIsNeverWritten) {
  // Scales other than one, uneven on the hips, make any write to them show up. The arm angle is
  // checked too, to prove that the clip really was playing.
  hips->SetLocalScale({2, 3, 4});
  arm->SetLocalScale({0.5f, 0.5f, 0.5f});
  animator->Play("Swing");
  StepSeconds(0.5f);
  EXPECT_NEAR(ArmZ(), 45, 1.0f);
  EXPECT_EQ(hips->localScale(), Vector3(2, 3, 4));
  EXPECT_EQ(arm->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  // Clips have no scale channel at all: a file that tries one is refused.
  EXPECT_EQ(LoadController("anims/scaled.json"), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].ToString().find("scales"), std::string::npos) << errors[0].ToString();
}

// Each message must name both the faulty file and the exact element in it, so that a content
// author can find the mistake.
TEST_F(AnimatorTest, FaultyControllersAndClipsAreReportedWithTheirFile) {
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"anims/bad.controller.json", "transitions[0].to: no state \"Run\""},
      {"anims/unordered.json", "positions[1].time must be later than the key before it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LoadController(c.path), nullptr);
    ASSERT_FALSE(errors.empty());
    std::string text = errors[0].ToString();
    EXPECT_NE(text.find(c.path), std::string::npos) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
}

TEST_F(AnimatorTest, AnimatorLoadsFromSceneContent) {
  ASSERT_EQ(LoadSceneText(R"({"objects": [{"id": "b", "name": "B", "components": [
      {"type": "Animator", "speed": 0.5, "controller": {"asset": "anims/boxer.controller.json"}}],
      "children": [{"id": "h", "name": "Hips", "children": [{"id": "a", "name": "Arm"}]}]}]})"),
            "");
  Animator* a = Find("B")->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  a->Play("Swing");
  // One second at the speed of 0.5 read from the scene reaches 0.5 s of Swing, which is 45
  // degrees.
  StepSeconds(1);  // half speed: half-way
  Transform* arm2 = Find("B")->transform().Find("Hips/Arm");
  EXPECT_NEAR(Mathf::WrapAngle(arm2->localEulerAngles().z), 45, 1.5f);
}

}  // namespace
}  // namespace boxer

namespace boxer {
namespace {

class ShippedAnimsTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { RegisterAnimTypes(r); }
  std::string ContentDir() const override { return BOXER_CONTENT_DIR; }
};

TEST_F(ShippedAnimsTest, SampleControllerAndClipsLoad) {
  std::vector<ContentError> errors;
  auto asset = engine().System<AssetCache>().Load("anims/sample.controller.json", errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].ToString());
  auto* c = dynamic_cast<AnimatorController*>(asset.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->states[c->defaultIndex()].name, "Wave");
  // A state without a clip would have nothing to play, so each state is checked and named on
  // failure.
  for (const AnimatorState& s : c->states) EXPECT_NE(s.clip, nullptr) << s.name;
}

}  // namespace
}  // namespace boxer

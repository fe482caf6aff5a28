/*
 * Each test builds a small world, from code or from scene text, changes strength, time scale or
 * position, and then reads the resulting transforms. Strength setters are checked straight after
 * the call, because they write the bone scales without a frame passing. The glove, score label and
 * health bar do their work in frames, so those tests advance the world with Step before looking.
 * Time scale zero separates what runs on game time from what must go on while the game stands
 * still.
 */
#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "level/run_types.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_types.h"
#include "platform/core/time.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/ui_types.h"
#include "player/boxing_cloves_rotate.h"
#include "player/fx_kangaroo.h"
#include "player/player_types.h"
#include "player/score_up.h"
#include "player/test_player_hp_slider.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

class StrengthTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterUiTypes(r);
    RegisterCameraTypes(r);
    RegisterPlayerTypes(r);
    RegisterRunTypes(r);
  }
  void SetUp() override {
    WorldTest::SetUp();
    engine().System<TweenRunner>();
  }
  /// A character with one bone per config entry (bone filled in).
  FXKangaroo* Body(std::vector<BoneConfig> configs, float maxValue) {
    GameObject* g = GameObject::Create("Body");
    auto* fx = g->AddComponent<FXKangaroo>();
    // Set on the field and not through SetMaxValue, which rescales at once; the bones have to keep
    // their content scale until a test makes its first write.
    fx->maxValue = maxValue;
    for (BoneConfig& c : configs) {
      GameObject* bone = GameObject::Create("Bone");
      bone->transform().SetParent(&g->transform());
      bone->transform().SetLocalScale({3, 3, 3});  // content scale, kept until the first write
      c.bone = Ref<Transform>(&bone->transform());
      fx->boneConfigs.push_back(c);
    }
    return fx;
  }
  static Vector3 ScaleOf(const FXKangaroo& fx, size_t i) {
    return fx.boneConfigs[i].bone->localScale();
  }
};

TEST_F(StrengthTest, BonesFollowWeightsAndAxisShares) {
  struct Case {
    BoneConfig config;
    float strength;
    Vector3 scale;
  };
  // The values are bone, weight, then the x, y and z shares; the empty bone is filled in by Body.
  BoneConfig w1{{}, 1, 1, 1, 1}, w2{{}, 2, 1, 1, 1}, w0{{}, 0, 1, 1, 1};
  BoneConfig shrink{{}, -2, 1, 1, 1}, weakShrink{{}, -0.5f, 1, 1, 1};
  BoneConfig widen{{}, 1, 1, 0, 0.5f};
  // With a maximum of 2, weight 1 at strength 0.5 gives 1 + (2 - 1) * 0.5 = 1.5. Weight 2 is
  // already at the maximum at 0.5 and stays there at 0.9. Weight -2 shrinks to a half at full
  // strength and to 0.75 midway, while -0.5 leaves the scale at 1. The shares 1, 0 and 0.5 split a
  // growth of 1 into 2, 1 and 1.5.
  const Case cases[] = {
      {w1, 0, {1, 1, 1}},
      {w1, 1, {2, 2, 2}},
      {w1, 0.5f, {1.5f, 1.5f, 1.5f}},
      {w2, 0.5f, {2, 2, 2}},
      {w2, 0.9f, {2, 2, 2}},
      {w0, 1, {1, 1, 1}},
      {shrink, 1, {0.5f, 0.5f, 0.5f}},
      {shrink, 0.5f, {0.75f, 0.75f, 0.75f}},
      {weakShrink, 1, {1, 1, 1}},
      {widen, 1, {2, 1, 1.5f}},
  };
  for (const Case& c : cases) {
    // A fresh body starts at scale 3, which no case expects, so a setter that wrote nothing would
    // fail.
    FXKangaroo* fx = Body({c.config}, 2);
    fx->SetStrongness(c.strength);
    Vector3 s = ScaleOf(*fx, 0);
    EXPECT_NEAR(s.x, c.scale.x, 1e-5f) << "weight " << c.config.weight << " at " << c.strength;
    EXPECT_NEAR(s.y, c.scale.y, 1e-5f) << "weight " << c.config.weight << " at " << c.strength;
    EXPECT_NEAR(s.z, c.scale.z, 1e-5f) << "weight " << c.config.weight << " at " << c.strength;
  }
}

TEST_F(StrengthTest, StrengthIsClampedAndWritesAreAbsolute) {
  FXKangaroo* fx = Body({BoneConfig{{}, 1, 1, 1, 1}}, 3);
  EXPECT_EQ(ScaleOf(*fx, 0), Vector3(3, 3, 3));  // content scale until the first write
  fx->SetStrongness(1.7f);
  EXPECT_FLOAT_EQ(fx->Strongness(), 1);
  // The sum starts from the stored 1, not from the 1.7 asked for, and is cut back to 1 again.
  fx->SetStrongness(fx->Strongness() + 0.02f);
  EXPECT_FLOAT_EQ(fx->Strongness(), 1);
  fx->SetStrongness(-0.3f);
  EXPECT_FLOAT_EQ(fx->Strongness(), 0);
  fx->SetStrongness(0.25f);
  Vector3 once = ScaleOf(*fx, 0);
  // Setting the same strength twice must not compound: both writes give 1 + (3 - 1) * 0.25 = 1.5.
  fx->SetStrongness(0.25f);
  EXPECT_EQ(ScaleOf(*fx, 0), once);
  EXPECT_NEAR(once.x, 1.5f, 1e-5f);
}

// Strongness stands before MaxValue and the bone list in the text, and the bone itself is a child
// declared later. The scale comes out right only if strength is applied after all of these are in
// place.
TEST_F(StrengthTest, ContentSetsStrongnessAndMaxValueOnceTheBonesAreKnown) {
  ASSERT_EQ(LoadSceneText(R"({"objects": [
    {"id": "body", "name": "Body", "components": [
      {"type": "FXKangaroo", "Strongness": 0.5, "MaxValue": 3,
       "boneConfigs": [{"bone": {"ref": "bone"}, "weight": 1, "x": 1, "y": 1, "z": 1}]}],
     "children": [{"id": "bone", "name": "Bone"}]}
  ]})"),
            "");
  auto* fx = Find("Body")->GetComponent<FXKangaroo>();
  EXPECT_FLOAT_EQ(fx->Strongness(), 0.5f);
  EXPECT_FLOAT_EQ(fx->MaxValue(), 3);
  EXPECT_NEAR(ScaleOf(*fx, 0).x, 2, 1e-5f);  // 1 + (3 - 1) * 0.5
  EXPECT_EQ(FieldText(*fx, "Strongness"), "0.5");
  // Without any bones the loaded strength is still cut to the range, here from 4 to 1.
  ASSERT_EQ(LoadSceneText(R"({"objects": [
    {"name": "Clamped", "components": [{"type": "FXKangaroo", "Strongness": 4}]}]})"),
            "");
  EXPECT_FLOAT_EQ(Find("Clamped")->GetComponent<FXKangaroo>()->Strongness(), 1);
}

TEST_F(StrengthTest, MaxValueRescalesAtOnceAndAnEmptyListOnlyStores) {
  FXKangaroo* fx = Body({BoneConfig{{}, 1, 1, 1, 1}}, 2);
  fx->SetStrongness(0.5f);
  // The scale goes from 1.5 to 1 + (5 - 1) * 0.5 = 3 with no further call to SetStrongness.
  fx->SetMaxValue(5);
  EXPECT_NEAR(ScaleOf(*fx, 0).x, 3, 1e-5f);
  FXKangaroo* empty = Body({}, 2);
  empty->SetStrongness(0.4f);
  EXPECT_FLOAT_EQ(empty->Strongness(), 0.4f);
}

TEST_F(StrengthTest, GlovesSpinFiftyDegreesPerSecondOfGameTimeOnly) {
  GameObject* glove = GameObject::Create("Glove");
  glove->AddComponent<BoxingClovesRotate>();
  // One degree for each fixed step makes 50; the tolerance leaves room for rounding that adds up
  // over the steps.
  Step(60);  // 1 s: 50 fixed steps of 0.02 s
  EXPECT_NEAR(glove->transform().localEulerAngles().y, 50, 1e-2f);
  Time::SetTimeScale(0);
  Step(60);
  EXPECT_NEAR(glove->transform().localEulerAngles().y, 50, 1e-2f);
}

TEST_F(StrengthTest, ScoreLabelRisesThenGoesAndStandsStillAtTimeScaleZero) {
  GameObject* label = GameObject::Create("Label");
  label->transform().SetLocalPosition({5, 100, 2});
  label->AddComponent<ScoreUp>();
  Step(1);
  Time::SetTimeScale(0);
  Step(120);
  // Checked before the label pointer is read, since the object destroys itself when its rise is
  // over.
  ASSERT_NE(Find("Label"), nullptr);
  float held = label->transform().localPosition().y;
  EXPECT_LT(held, 570);
  Time::SetTimeScale(1);
  // About 0.53 s of game time is enough to end the rise. From here the label pointer must not be
  // used, so the object is looked up by name.
  Step(32);
  EXPECT_EQ(Find("Label"), nullptr);
}

TEST_F(StrengthTest, HpSliderHangsOverTheHeadAndFollowsAtTimeScaleZero) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 1, -10});
  Camera* cam = camera->AddComponent<Camera>();
  GameObject* player = GameObject::Create("Player");
  FXKangaroo* fx = player->AddComponent<FXKangaroo>();
  GameManager* gm = GameObject::Create("Level")->AddComponent<GameManager>();
  gm->player = Ref<GameObject>(player);
  gm->mainCamera = Ref<Camera>(cam);
  GameObject* bar = GameObject::Create("Bar");
  bar->AddComponent<TestPlayerHpSlider>();
  // Time stops before the first frame, so the bar has to find its place without any game time
  // passing.
  Time::SetTimeScale(0);
  fx->SetStrongness(0.5f);
  player->transform().SetPosition({1, 1, 0});
  Step(1);
  // The expected place is the player's position projected to the screen, raised by 480 in y with x
  // unchanged.
  Vector3 p = cam->WorldToScreenPoint({1, 1, 0});
  Vector3 at = bar->transform().position();
  EXPECT_NEAR(at.x, p.x, 1e-3f);
  EXPECT_NEAR(at.y, p.y + 480, 1e-3f);
}

}  // namespace
}  // namespace boxer

#include "game_ui_fixture.h"
#include "platform/camera/camera.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "run/camera_manager.h"
#include "tween/tween_alpha.h"
#include "tween/tween_position.h"
#include "tween/tween_scale.h"
#include "ui/ui_health_bar.h"
#include "ui/ui_hud_area.h"
#include "ui/ui_hud_item.h"
#include "ui/ui_life_counter.h"
#include "ui/ui_pop_tip.h"
#include "ui/ui_pop_tip_item.h"
#include "ui/ui_scene_anchor.h"

namespace boxer::test {
namespace {

// A camera at (0, 0, -10) looking along +Z, the rig publishing it, and a
// 1080x1920 screen root holding a HUD area, a pop-tip strip of four slots and
// the widgets; templates sit in the scene.
const char* kScreen = R"({"objects": [
  {"id": "target", "name": "Target"},
  {"id": "cam", "name": "Main", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera"}]},
  {"name": "Rig", "components": [{"type": "CameraManager", "main": {"ref": "cam", "component": "Camera"}}]},
  {"id": "popup", "name": "Popup", "transform": {"type": "RectTransform"},
   "components": [{"type": "UIHudItem", "text": {"ref": "popupText", "component": "Text"},
                   "stepInfos": [{"alpha": 0, "scale": 1, "offset": [0, 0], "time": 0.2},
                                 {"alpha": 1, "scale": 2, "offset": [0, 40], "time": 0.5},
                                 {"alpha": 0, "scale": 1, "offset": [0, 80], "time": 0.9}]},
                  {"type": "TweenAlpha"}, {"type": "TweenScale"}, {"type": "TweenPosition"}],
   "children": [{"id": "popupText", "name": "PopupText", "transform": {"type": "RectTransform"},
                 "components": [{"type": "Text"}]}]},
  {"id": "tip", "name": "Tip", "transform": {"type": "RectTransform"},
   "components": [{"type": "UIPopTipItem", "text": {"ref": "tipText", "component": "Text"}},
                  {"type": "TweenAlpha"}, {"type": "TweenScale"}, {"type": "TweenPosition"}],
   "children": [{"id": "tipText", "name": "TipText", "transform": {"type": "RectTransform"},
                 "components": [{"type": "Text"}]}]},
  {"name": "Screen", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "UIGame"}],
   "children": [
    {"name": "Hud", "transform": {"type": "RectTransform"},
     "components": [{"type": "UIHudArea", "templateInfos": [
       {"type": "AddPoint", "templateObject": {"ref": "popup"}}]}]},
    {"name": "Strip", "transform": {"type": "RectTransform"},
     "components": [{"type": "UIPopTip", "addTime": 0.5, "timeStep": 0.2,
       "popTipItemTemplate": {"ref": "tip"},
       "stepInfos": [{"alpha": 0, "scale": 0, "offset": [0, 0], "stayTime": 10},
                     {"alpha": 1, "scale": 1, "offset": [0, 100], "stayTime": 3},
                     {"alpha": 1, "scale": 1, "offset": [0, 200], "stayTime": 10},
                     {"alpha": 0, "scale": 1, "offset": [0, 300], "stayTime": 10}]}]},
    {"name": "Bar", "transform": {"type": "RectTransform"},
     "components": [{"type": "Slider"}, {"type": "UIHealthBar"}]},
    {"name": "Lives", "components": [{"type": "UILifeCounter",
       "text": {"ref": "livesText", "component": "Text"}, "icon": {"ref": "icon", "component": "TweenScale"}}],
     "children": [{"id": "livesText", "name": "LivesText", "transform": {"type": "RectTransform"},
                   "components": [{"type": "Text"}]},
                  {"id": "icon", "name": "Icon", "components": [{"type": "TweenScale"}]}]},
    {"name": "Anchor", "transform": {"type": "RectTransform"},
     "components": [{"type": "UISceneAnchor", "target": {"ref": "target"},
                     "uiOffset": [0, 50]}]}
  ]}]})";

class HudTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    ASSERT_EQ(LoadSceneText(kScreen), "");
    Step();
  }
  UIGame& Game() { return *UIGame::instance; }
  Vector2 Anchored(GameObject* g) {
    return static_cast<RectTransform&>(g->transform()).anchoredPosition();
  }
  std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> out;
    for (auto& g : engine().scenes().activeScene().objects())
      if (g->name() == name && g->activeInHierarchy()) out.push_back(g.get());  // not parked
    return out;
  }
};

TEST_F(HudTest, WorldToCanvasIsRelativeToTheScreenCentre) {
  Vector2 c = Game().WorldToCanvas({0, 0, 5});
  EXPECT_NEAR(c.x, 0, 1e-3f);
  EXPECT_NEAR(c.y, 0, 1e-3f);
  Camera* cam = CameraManager::instance->main.Get();
  Vector2 corner = Game().WorldToCanvas(cam->ViewportToWorldPoint({0, 0, 10}));
  EXPECT_NEAR(corner.x, -540, 1e-2f);
  EXPECT_NEAR(corner.y, -960, 1e-2f);
}

TEST_F(HudTest, APopUpShowsItsNumberAndLivesTheStepTimesInRealTime) {
  Time::SetTimeScale(0);  // real time runs on
  Find("Hud")->GetComponent<UIHudArea>()->Add(25, {0, 0}, UIHudArea::Type::AddPoint);
  auto copies = Named("Popup(Clone)");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->GetChild(0)->GetComponent<Text>()->text(), "+ 25");
  Vector2 at = Game().WorldToCanvas({0, 0, 0});
  EXPECT_NEAR(Anchored(copies[0]).x, at.x, 1e-3f);
  StepSeconds(0.65f);
  EXPECT_EQ(Named("Popup(Clone)").size(), 1u);
  StepSeconds(0.1f);  // 0.2 + 0.5: gone; the last step's time is never used
  EXPECT_TRUE(Named("Popup(Clone)").empty());
}

// Each step's opacity, scale and drift, sampled inside both transitions with
// linear easing: step 0 -> 1 over 0.2 s, step 1 -> 2 over 0.5 s, the drift
// added to the point the pop-up was placed at. The fade tween applies its
// start state on its first frame, on top of the running transition, so the
// first fade jumps to step 1's opacity then.
TEST_F(HudTest, APopUpMovesThroughItsStepsValues) {
  GameObject* tmpl = Find("Popup");
  tmpl->AddComponent(*types().Find("CanvasGroup"));
  tmpl->GetComponent<TweenPosition>()->relative = true;
  auto* item = tmpl->GetComponent<UIHudItem>();
  for (auto& step : item->stepInfos) step.ease = EaseKind::Linear;
  Find("Hud")->GetComponent<UIHudArea>()->Add(7, {2, 1}, UIHudArea::Type::AddPoint);
  GameObject* popup = Named("Popup(Clone)").at(0);
  Vector2 placed = Game().WorldToCanvas({2, 1, 0});
  struct Sample {
    int frames;  // since the Add, at 60 frames a second
    float alpha, scale, drift;
  } const samples[] = {
      {0, 0, 1, 0},                           // step 0 at once
      {6, 1, 1.5f, 20},                       // half of 0 -> 1 (the fade already at 1)
      {12 + 15, 0.5f, 1.5f, 60},              // half of 1 -> 2
      {12 + 28, 1 - 29 / 30.0f, 1.067f, 78},  // nearly at step 2
  };
  int done = 0;
  for (const Sample& s : samples) {
    Step(s.frames - done);
    done = s.frames;
    SCOPED_TRACE("frame " + std::to_string(s.frames));
    ASSERT_FALSE(popup->isDestroying());
    // One frame of slack: the second transition starts on the frame the wait ends.
    EXPECT_NEAR(popup->GetComponent<CanvasGroup>()->alpha(), s.alpha, 0.07f);
    EXPECT_NEAR(popup->transform().localScale().x, s.scale, 0.07f);
    EXPECT_NEAR(popup->transform().localScale().y, s.scale, 0.07f);
    Vector2 at = Anchored(popup);
    EXPECT_NEAR(at.x, placed.x, 1e-3f);
    EXPECT_NEAR(at.y - placed.y, s.drift, 3);
  }
}

TEST_F(HudTest, PopTipsTakeSlotsInTurnAndLeaveAtTheLast) {
  UIPopTip& strip = *Find("Strip")->GetComponent<UIPopTip>();
  strip.AddPureText("one");
  strip.AddPureText("two");
  PopTipValue level;
  level.level = 3;
  strip.Add(PopTipType::Level, level);
  auto steps = [&] {
    std::vector<int> s;
    for (auto& item : strip.activeItems) s.push_back(item->step);
    return s;
  };
  // One release per 0.5 s of game time (30 frames), at frame granularity.
  auto release = [&] {
    size_t before = strip.waiting();
    int frames = 0;
    while (strip.waiting() == before && frames < 40) Step(), ++frames;
    EXPECT_GE(frames, 30);  // 30 frames of 1/60 s make 0.5 s, give or take rounding
    EXPECT_LE(frames, 31);
  };
  release();
  EXPECT_EQ(steps(), (std::vector<int>{1}));
  release();
  EXPECT_EQ(steps(), (std::vector<int>{2, 1}));
  release();
  EXPECT_EQ(steps(), (std::vector<int>{2, 1}));  // the first reached slot 3 and retired
  EXPECT_EQ(strip.idleItems.size(), 1u);
  EXPECT_EQ(strip.activeItems.back()->text->text(), "LEVEL 3 STARTS");

  // The idle item is reused for the next tip, whose label it now shows.
  strip.AddPureText("Hello");
  release();
  EXPECT_EQ(strip.activeItems.back()->text->text(), "Hello");
  EXPECT_EQ(Named("Tip(Clone)").size(), 3u);

  // Clear: nothing shown, nothing released later.
  strip.AddPureText("never");
  strip.Clear();
  StepSeconds(1);
  EXPECT_TRUE(strip.activeItems.empty());
  EXPECT_EQ(strip.waiting(), 0u);
}

TEST_F(HudTest, APopTipLeftInSlotOneFadesAfterItsStayTime) {
  UIPopTip& strip = *Find("Strip")->GetComponent<UIPopTip>();
  strip.AddPureText("alone");
  StepSeconds(0.51f);
  ASSERT_EQ(strip.activeItems.size(), 1u);
  UIPopTipItem* item = strip.activeItems.front().Get();
  StepSeconds(2.95f);
  EXPECT_TRUE(item->isActive);
  StepSeconds(0.1f);
  EXPECT_FALSE(item->isActive);
  EXPECT_TRUE(strip.activeItems.empty());
  EXPECT_EQ(item->step, 2);  // slots - 2
  auto* alpha = item->GetComponent<TweenAlpha>();
  auto* scale = item->GetComponent<TweenScale>();
  EXPECT_EQ(alpha->valueOut, 0);
  EXPECT_EQ(scale->valueOut, (Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_FALSE(scale->State());
}

TEST_F(HudTest, HealthBarClampsAndLifeCounterPulsesOnlyOnADrop) {
  auto* bar = Find("Bar")->GetComponent<UIHealthBar>();
  bar->SetValue(1.5f);
  EXPECT_EQ(bar->Value(), 1);
  EXPECT_EQ(bar->GetSlider()->value(), 1);
  bar->SetValue(-0.2f);
  EXPECT_EQ(bar->Value(), 0);
  EXPECT_EQ(bar->GetSlider()->value(), 0);

  auto* lives = Find("Lives")->GetComponent<UILifeCounter>();
  auto* icon = Find("Icon")->GetComponent<TweenScale>();
  struct Case {
    int to;
    bool pulses;
  };
  lives->SetCount(3);
  for (Case c : {Case{2, true}, Case{5, false}, Case{5, false}, Case{0, true}}) {
    icon->ForceSetState(false);
    lives->SetCount(c.to);
    EXPECT_EQ(icon->State(), c.pulses) << c.to;
    EXPECT_EQ(Find("LivesText")->GetComponent<Text>()->text(), std::to_string(c.to));
  }
}

TEST_F(HudTest, SceneAnchorFollowsWithItsOffsetAndStaysWhenTheTargetGoes) {
  // The target sits at the view centre.
  Vector2 p = Anchored(Find("Anchor"));
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.y, 50, 1e-3f);
  Find("Target")->transform().SetPosition({1, 0, 0});
  Step();
  Vector2 moved = Anchored(Find("Anchor"));
  EXPECT_NEAR(moved.x, Game().WorldToCanvas({1, 0, 0}).x, 1e-3f);
  EXPECT_GT(moved.x, 0);
  DestroyImmediate(*Find("Target"));
  Step();
  EXPECT_EQ(Anchored(Find("Anchor")), moved);
}

}  // namespace
}  // namespace boxer::test

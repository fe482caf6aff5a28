#include "ui/ui_click_circle.h"
#include "game_ui_fixture.h"
#include "platform/ui/canvas_group.h"
#include "tween/tween_alpha.h"
#include "tween/tween_scale.h"
#include "ui/ui_click_circle_area.h"

namespace boxer::test {
namespace {

// A click area over the whole 1080x1920 canvas with a ripple that fades from
// 1 to 0 and grows from 0.5 to 2 over 0.5 s, linearly.
class UIClickCircleTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    ASSERT_EQ(LoadSceneText(R"({"objects": [
      {"name": "Canvas", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
        {"name": "Area", "transform": {"type": "RectTransform", "sizeDelta": [1080, 1920]},
         "components": [{"type": "Image"},
           {"type": "UIClickCircleArea", "hapticType": "SoftImpact",
            "clickCircle": {"ref": "ripple", "component": "UIClickCircle"}}]},
        {"id": "ripple", "name": "Ripple", "transform": {"type": "RectTransform"},
         "components": [{"type": "CanvasGroup"},
           {"type": "TweenAlpha", "valueOut": 1, "valueIn": 0, "timeIn": 0.5, "easeIn": "Linear",
            "startState": false},
           {"type": "TweenScale", "valueOut": [0.5, 0.5, 0.5], "valueIn": [2, 2, 2],
            "timeIn": 0.5, "easeIn": "Linear"},
           {"type": "UIClickCircle", "tweenAlpha": {"ref": "ripple", "component": "TweenAlpha"},
            "tweenScale": {"ref": "ripple", "component": "TweenScale"}}]}]}]})"),
              "");
    Step();
    ripple = Find("Ripple");
  }
  float Alpha() { return ripple->GetComponent<CanvasGroup>()->alpha(); }
  float Scale() { return ripple->transform().localScale().x; }
  GameObject* ripple = nullptr;
};

// Each press moves the ripple to the touch point (the area's local space, its
// centre at the screen's centre) and replays it from its start, even while the
// last one still runs; each press vibrates once.
TEST_F(UIClickCircleTest, EachPressReplaysTheRippleAtItsPoint) {
  Pointer(InputEvent::Kind::PointerDown, 810, 1440);
  Vector3 at = ripple->transform().localPosition();
  EXPECT_NEAR(at.x, 270, 1e-3f);
  EXPECT_NEAR(std::abs(at.y), 480, 1e-3f);
  EXPECT_EQ(at.z, 0);
  Step(14);  // 15 frames, a quarter second, into the ripple
  EXPECT_NEAR(Alpha(), 0.5f, 0.04f);
  EXPECT_NEAR(Scale(), 1.25f, 0.06f);
  Pointer(InputEvent::Kind::PointerUp, 810, 1440);

  Pointer(InputEvent::Kind::PointerDown, 540, 960);
  at = ripple->transform().localPosition();
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_NEAR(at.y, 0, 1e-3f);
  EXPECT_NEAR(Alpha(), 1 - 1 / 30.0f, 0.04f);  // from the start again, one frame in
  EXPECT_NEAR(Scale(), 0.5f + 1.5f / 30, 0.06f);
  Step(40);
  EXPECT_NEAR(Alpha(), 0, 1e-4f);
  EXPECT_NEAR(Scale(), 2, 1e-4f);
  EXPECT_EQ(haptics->played(),
            (std::vector<HapticPattern>{HapticPattern::SoftImpact, HapticPattern::SoftImpact}));
}

}  // namespace
}  // namespace boxer::test

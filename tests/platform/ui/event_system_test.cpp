#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "ui_fixture.h"

namespace boxer::test {
namespace {

using J = std::vector<std::string>;

// Two 300x300 elements, A centred at (340, 960) and B at (740, 960) on a
// 1080x1920 screen, and an invisible cover over A drawn in front of it.
class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_EQ(LoadSceneText(R"({"objects": [
      {"name": "Canvas", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
        {"name": "A", "transform": {"type": "RectTransform", "anchoredPosition": [-200, 0],
           "sizeDelta": [300, 300]},
         "components": [{"type": "Image"}, {"type": "PointerProbe"}]},
        {"name": "B", "transform": {"type": "RectTransform", "anchoredPosition": [200, 0],
           "sizeDelta": [300, 300]},
         "components": [{"type": "Image"}, {"type": "PointerProbe"}]},
        {"name": "Cover", "transform": {"type": "RectTransform", "anchoredPosition": [-200, 0],
           "sizeDelta": [300, 300]},
         "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": false},
                        {"type": "Image", "color": [1, 1, 1, 0.5]}, {"type": "PointerProbe"}]}
       ]}]})"),
              "");
    Step();
    UiJournal().clear();
  }
  static J Only(const std::string& prefix, const J& from) {
    J out;
    for (auto& s : from)
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }
};

TEST_F(EventSystemTest, ClickCountsRunOnQuickPressesOfTheSameElement) {
  for (int i = 0; i < 3; ++i) Tap(340, 960);
  EXPECT_EQ(Only("A.click", UiJournal()), (J{"A.click1", "A.click2", "A.click3"}));
  UiJournal().clear();
  StepSeconds(0.35f);
  Tap(340, 960);  // too late for the run: starts again
  Tap(740, 960);  // another element: its own count
  Tap(340, 960);  // back to A, so A's run restarts
  EXPECT_EQ(Only("A.click", UiJournal()), (J{"A.click1", "A.click1"}));
  EXPECT_EQ(Only("B.click", UiJournal()), (J{"B.click1"}));
}

TEST_F(EventSystemTest, DragBeginsPastAPhysicalThresholdAndStaysWithThePressedElement) {
  // 1.5 mm at 440 dpi is 26 pixels.
  EXPECT_NEAR(engine().System<EventSystem>().dragThresholdPixels(), 25.98f, 0.01f);
  Down(340, 960);
  Move(360, 960);  // 20 px: still a press
  EXPECT_EQ(UiJournal(), (J{"A.enter", "A.down"}));
  Move(370, 960);  // 30 px: a drag
  Move(740, 960);  // over B now; the drag stays with A
  Up(740, 960);
  EXPECT_EQ(UiJournal(), (J{"A.enter", "A.down", "A.begin", "A.drag", "A.exit", "B.enter", "A.drag",
                            "A.up", "A.end"}));  // no click: released off A

  // The same 30 px are not enough on a screen twice as dense.
  Screen::SetDpi(880);
  StepSeconds(0.35f);  // past the click run of the first press
  UiJournal().clear();
  Down(340, 960);
  Move(370, 960);
  Up(370, 960);
  EXPECT_EQ(Only("A.", UiJournal()), (J{"A.enter", "A.down", "A.up", "A.click1"}));
}

TEST_F(EventSystemTest, AnInvisibleGroupThatDoesNotBlockLetsThePressThrough) {
  Tap(340, 960);
  EXPECT_EQ(Only("Cover.", UiJournal()), J{});
  EXPECT_EQ(Only("A.", UiJournal()), (J{"A.enter", "A.down", "A.up", "A.click1"}));

  // The same group blocking raycasts takes the press even at alpha 0.
  Find("Cover")->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  Step();
  UiJournal().clear();
  Tap(340, 960);
  EXPECT_EQ(Only("A.", UiJournal()), (J{"A.exit"}));
  EXPECT_EQ(Only("Cover.", UiJournal()),
            (J{"Cover.enter", "Cover.down", "Cover.up", "Cover.click1"}));
  // The renderer gets the group's alpha times the image's.
  Find("Cover")->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
  Step();
  const auto& items = Find("Canvas")->GetComponent<Canvas>()->items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
}

TEST_F(EventSystemTest, ArrowKeysMoveTheSelectedElement) {
  Key(InputEvent::Kind::KeyDown, "Left");
  Step();
  EXPECT_EQ(UiJournal(), J{});  // nothing selected yet
  Tap(740, 960);
  UiJournal().clear();
  Key(InputEvent::Kind::KeyDown, "Up");
  Key(InputEvent::Kind::KeyDown, "Escape");
  Step();
  EXPECT_EQ(UiJournal(), (J{"B.move1"}));
}

}  // namespace
}  // namespace boxer::test

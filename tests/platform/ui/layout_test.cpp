/*
 * Loads a small canvas scene from text and compares the resolved rectangles with hand-computed
 * pixel positions at several screen sizes. Anchored positions and sizes are in canvas units, while
 * corners come back in screen pixels, so expected values multiply units by the canvas scale. A
 * test loads the scene, sets the resolution if it needs another one, and steps a frame before it
 * measures. The later tests cover writes to the local position, copies of an element, and the way
 * back from a screen point to local coordinates.
 */
#include <cmath>

#include "platform/core/object_functions.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui_fixture.h"

namespace boxer::test {
namespace {

class LayoutTest : public UiTest {
 protected:
  // Returns void because ASSERT_EQ needs it. A failed assertion leaves only this helper, and the
  // calling test carries on.
  void LoadLayout() {
    ASSERT_EQ(LoadSceneText(R"({"objects": [
      {"name": "Canvas", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
        {"name": "Panel", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
           "anchorMax": [1, 1], "sizeDelta": [-100, -100]},
         "children": [
          {"name": "Left", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
             "anchorMax": [0.5, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0],
             "anchoredPosition": [10, 0]}}]},
        {"name": "Badge", "transform": {"type": "RectTransform", "anchorMin": [1, 1],
           "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-20, -20],
           "sizeDelta": [200, 100]}}]}]})"),
              "");
  }
  // The name must belong to an object of the loaded scene that has a RectTransform, since the
  // results of the lookup and the cast are dereferenced unchecked.
  RectTransform& Rt(const char* name) {
    return *dynamic_cast<RectTransform*>(&Find(name)->transform());
  }
  /// Bottom-left and top-right corners in screen pixels.
  std::pair<Vector2, Vector2> Corners(const char* name) {
    Vector3 c[4];
    Rt(name).GetWorldCorners(c);
    return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
  }
};

// A hundredth of a pixel of slack absorbs float rounding, for instance from the irrational scale
// of the 1080x2400 case.
void ExpectNear(Vector2 got, Vector2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

TEST_F(LayoutTest, AnchorsAndPivotsHoldAcrossScreenSizes) {
  LoadLayout();
  struct Case {
    int w, h;
    float scale;  // canvas units to pixels: width and height ratios met half way
  };
  // At 1080x2400 the width ratio is 1 and the height ratio 2400 / 1920 = 1.25; their geometric
  // mean is sqrt(1.25), about 1.118.
  for (Case c :
       {Case{1080, 1920, 1.0f}, Case{1080, 2400, std::sqrt(1.25f)}, Case{540, 960, 0.5f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetResolution(c.w, c.h);
    Step();
    float s = c.scale, W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    EXPECT_NEAR(Find("Canvas")->GetComponent<Canvas>()->scaleFactor(), s, 1e-4f);
    // Stretched panel: 50 canvas units in from every edge.
    auto [pMin, pMax] = Corners("Panel");
    ExpectNear(pMin, {50 * s, 50 * s}, "panel min");
    ExpectNear(pMax, {W - 50 * s, H - 50 * s}, "panel max");
    // Left half of the panel, pivot on its left edge, moved 10 units right.
    auto [lMin, lMax] = Corners("Left");
    // 60 is the panel's inset of 50 plus the element's own shift of 10. At 540x960 the left edge
    // is at 30 pixels and the right edge at 30 + (540 - 50) / 2 = 275.
    ExpectNear(lMin, {60 * s, 50 * s}, "left min");
    ExpectNear(lMax, {60 * s + (W - 100 * s) * 0.5f, H - 50 * s}, "left max");
    // Top-right badge of fixed size, 20 units in from the corner.
    auto [bMin, bMax] = Corners("Badge");
    ExpectNear(bMax, {W - 20 * s, H - 20 * s}, "badge max");
    // 220 and 120 are the margin of 20 plus the badge's width and height. At 540x960 the badge
    // spans (430, 900) to (530, 950).
    ExpectNear(bMin, {W - 220 * s, H - 120 * s}, "badge min");
    // The anchored position stays in canvas units, so no screen size may alter it.
    EXPECT_EQ(Rt("Badge").anchoredPosition(), (Vector2{-20, -20}));
  }
}

TEST_F(LayoutTest, LocalPositionWritesMoveTheAnchoredPositionAndCopiesKeepIt) {
  LoadLayout();
  Step();
  RectTransform& badge = Rt("Badge");
  // A plain local-position write (as a click ripple does) is picked up.
  Vector3 lp = badge.localPosition();
  badge.SetLocalPosition({lp.x - 30, lp.y, 0});
  // Read before any step: -20 - 30 = -50 must show at once. The check after the step proves that
  // layout does not put the old value back.
  EXPECT_EQ(badge.anchoredPosition(), (Vector2{-50, -20}));
  Step();
  EXPECT_EQ(badge.anchoredPosition(), (Vector2{-50, -20}));

  GameObject* copy = Instantiate(*Find("Badge"), &Find("Canvas")->transform());
  auto* crt = dynamic_cast<RectTransform*>(&copy->transform());
  ASSERT_NE(crt, nullptr);
  Step();
  // The copy takes the moved position, not the -20 the scene was loaded with.
  EXPECT_EQ(crt->anchoredPosition(), (Vector2{-50, -20}));
  EXPECT_EQ(crt->sizeDelta(), (Vector2{200, 100}));
  EXPECT_EQ(crt->pivot(), (Vector2{1, 1}));
}

TEST_F(LayoutTest, ScreenPointToLocalPoint) {
  LoadLayout();
  Screen::SetResolution(540, 960);  // canvas scale 0.5
  Step();
  // The badge's pivot is its top-right corner at (540 - 10, 960 - 10) pixels.
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Rt("Badge"), {510, 940},
                                                                       nullptr, local));
  // The point is 20 pixels left of the pivot and 10 below it; divided by the scale of 0.5 this
  // gives (-40, -20).
  ExpectNear(local, {-40, -20}, "local");
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(Rt("Badge"), {510, 940}));
  // Five pixels beyond the badge's top-right corner (530, 950) on both axes.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(Rt("Badge"), {535, 955}));
}

}  // namespace
}  // namespace boxer::test

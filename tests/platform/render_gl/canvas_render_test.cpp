/*
 * Draws UI elements offscreen through whole engine frames and checks the pixels that come back.
 * Each test builds its elements under one canvas, calls RenderFrame to lay out, draw and read back
 * the screen, and only then samples colours; a change made after that call would not show.
 * Positions are offsets from the screen's centre with y up, both when placing images and when
 * sampling. The last fixture swaps the content folder to exercise text without its usual font.
 */
#include <filesystem>
#include <memory>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace boxer::test {
namespace {

const Color kRed{0.9f, 0.1f, 0.1f}, kBlue{0.1f, 0.2f, 0.9f}, kYellow{1, 0.9f, 0.1f};

class CanvasRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // GTEST_SKIP in the base SetUp returns from that function only, so without this check the
    // canvas would be built even though no renderer is open.
    if (IsSkipped()) return;
    canvas_ = Element("Canvas", {0, 0}, nullptr);
    canvas_->AddComponent<Canvas>();
  }
  GameObject* Element(const char* name, Vector2 size, Transform* parent) {
    GameObject* g = GameObject::Create(name);
    // The swap has to come before the cast below, which is valid only once the object's transform
    // is a RectTransform.
    g->ReplaceTransform(std::make_unique<RectTransform>());
    auto& rt = static_cast<RectTransform&>(g->transform());
    rt.SetSizeDelta(size);
    if (parent) rt.SetParent(parent, false);
    return g;
  }
  /// An image of size centred at offset (pixels from the screen's centre).
  Image* ImageAt(Vector2 offset, Vector2 size, Color color, Transform* parent = nullptr) {
    GameObject* g = Element("Image", size, parent ? parent : &canvas_->transform());
    static_cast<RectTransform&>(g->transform()).SetAnchoredPosition(offset);
    auto* image = g->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
  // With a 216 x 384 screen the centre is pixel (108, 192), so {-50, 100} reads pixel (58, 292).
  // RenderFrame must have run first.
  Rgba At(Vector2 offset) const {
    return Pixel(kWidth / 2 + int(offset.x), kHeight / 2 + int(offset.y));
  }
  GameObject* canvas_ = nullptr;
};

TEST_F(CanvasRenderTest, ImagesShowTheirShapesInTheirColours) {
  ImageAt({-50, 100}, {60, 60}, kRed);
  Image* circle = ImageAt({50, 100}, {60, 60}, kBlue);
  circle->SetShape(Image::Shape::Circle);
  Image* rounded = ImageAt({0, -100}, {100, 60}, kYellow);
  rounded->SetShape(Image::Shape::Rounded);
  rounded->SetCornerRadius(20);
  RenderFrame();
  Color sky = SceneLook{}.background;
  // The empty corners follow from distances. {76, 74} is 26 right and 26 below the circle's
  // centre, about 36.8 away against a radius of 30. {-48, -128} is 18 and 18 from the centre of
  // the rounded corner at {-30, -110}, about 25.5 against a radius of 20.
  struct Case {
    Vector2 at;
    Color expected;
  } cases[] = {
      {{-50, 100}, kRed},     {{-78, 72}, kRed},   // the plain square, to its corner
      {{50, 100}, kBlue},     {{76, 74}, sky},     // the circle leaves its corners empty
      {{0, -100}, kYellow},   {{-48, -128}, sky},  // so does the rounded rectangle, less so
      {{-30, -100}, kYellow}, {{0, 0}, sky},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(At(c.at), c.expected, 4))
        << "at " << c.at.x << ", " << c.at.y << ": " << At(c.at);
}

TEST_F(CanvasRenderTest, FilledImagesShowOnlyTheirShare) {
  Image* bar = ImageAt({0, 100}, {120, 30}, kRed);
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  // The bar spans x from -60 to 60, so half of it ends at 0; the samples at -40 and 40 lie well to
  // either side of that edge.
  bar->SetFillAmount(0.5f);
  Image* ring = ImageAt({0, -80}, {100, 100}, kBlue);
  ring->SetType(Image::Type::Filled);
  ring->SetFillMethod(Image::FillMethod::Radial360);
  ring->SetFillAmount(0.25f);  // clockwise from the top: the upper right quarter
  RenderFrame();
  Color sky = SceneLook{}.background;
  EXPECT_TRUE(Near(At({-40, 100}), kRed, 4)) << At({-40, 100});
  EXPECT_TRUE(Near(At({40, 100}), sky, 4)) << At({40, 100});
  // The three ring samples are 25 pixels each way from its centre at {0, -80}: upper right, upper
  // left and lower right. Only the first lies in the filled quarter, so a wrong start or direction
  // would fail.
  EXPECT_TRUE(Near(At({25, -55}), kBlue, 4)) << At({25, -55});
  EXPECT_TRUE(Near(At({-25, -55}), sky, 4)) << At({-25, -55});
  EXPECT_TRUE(Near(At({25, -105}), sky, 4)) << At({25, -105});
}

TEST_F(CanvasRenderTest, CanvasGroupAlphaFadesItsSubtree) {
  ImageAt({0, 0}, {200, 200}, Color::black());
  GameObject* group = Element("Group", {200, 200}, &canvas_->transform());
  // The group has no image of its own, so only its child can show the fade. Half of white over the
  // black backdrop gives 0.5 * 255, about 128.
  group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  ImageAt({0, 0}, {100, 100}, Color::white(), &group->transform());
  RenderFrame();
  Rgba p = At({0, 0});
  EXPECT_NEAR(p.r, 128, 3) << p;
  EXPECT_NEAR(p.b, 128, 3) << p;
}

TEST_F(CanvasRenderTest, SliderFillFollowsTheValue) {
  GameObject* s = Element("Slider", {160, 30}, &canvas_->transform());
  s->AddComponent<Image>()->SetColor(Color::black());
  GameObject* fill = Element("Fill", {0, 0}, &s->transform());
  auto& frt = static_cast<RectTransform&>(fill->transform());
  // With anchors at the parent's corners and a zero size delta, the fill would cover the whole
  // slider. A black centre therefore proves that the slider moved it: a quarter of 160 pixels from
  // -80 ends at -40, between the two samples.
  frt.SetAnchorMin({0, 0});
  frt.SetAnchorMax({1, 1});
  fill->AddComponent<Image>()->SetColor(kYellow);
  auto* slider = s->AddComponent<Slider>();
  slider->SetFillRect(&frt);
  slider->SetValue(0.25f);
  RenderFrame();
  EXPECT_TRUE(Near(At({-60, 0}), kYellow, 4)) << At({-60, 0});
  EXPECT_TRUE(Near(At({0, 0}), Color::black(), 4)) << At({0, 0});
}

TEST_F(CanvasRenderTest, TextIsDrawnInTheShippedFontInsideItsRect) {
  ImageAt({0, 0}, {200, 100}, Color::black());
  GameObject* g = Element("Label", {200, 100}, &canvas_->transform());
  auto* text = g->AddComponent<Text>();
  text->SetText("WIN 88");
  text->SetFontSize(48);
  text->SetAlignment(TextAlignment::MiddleCenter);
  RenderFrame();
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The tolerance of 40 also counts edge pixels that are nearly white, with channels of 215
      // and up. The label's colour is left at its default, which must be white for this count to
      // work.
      bool white = Near(Pixel(x, y), Color::white(), 40);
      // The strict comparisons match the 200 x 100 label around the centre: x from 9 to 207 and y
      // from 143 to 241.
      bool in = std::abs(x - kWidth / 2) < 100 && std::abs(y - kHeight / 2) < 50;
      (in ? inside : outside) += white;
    }
  EXPECT_GT(inside, 300);  // six glyphs of 48 px
  EXPECT_EQ(outside, 0);
  // An empty log shows that no missing font was reported, unlike in the fallback test below. The
  // message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_EQ(log().lines().size(), 0u) << log().lines().front().text;
}

// Overriding ContentDir is enough to take the font away, while the canvas and helpers stay the
// same.
class FallbackFontTest : public CanvasRenderTest {
 protected:
  std::string ContentDir() const override {
    // A content folder without the shipped font.
    auto dir = std::filesystem::temp_directory_path() / "boxer_render_no_fonts";
    // An existing folder is not an error here, so repeated runs can share it.
    std::filesystem::create_directories(dir);
    return dir.string();
  }
};

TEST_F(FallbackFontTest, MissingFontIsNamedAndTextStillShowsInTheBuiltInFont) {
  ImageAt({0, 0}, {200, 100}, Color::black());
  GameObject* g = Element("Label", {200, 100}, &canvas_->transform());
  auto* text = g->AddComponent<Text>();
  text->SetText("TAP");
  text->SetFontSize(48);
  RenderFrame();
  int white = 0;
  // No alignment is set, so the whole label area is searched rather than the place where the text
  // should stand.
  for (int y = kHeight / 2 - 50; y < kHeight / 2 + 50; ++y)
    for (int x = kWidth / 2 - 100; x < kWidth / 2 + 100; ++x)
      white += Near(Pixel(x, y), Color::white(), 40);
  EXPECT_GT(white, 200);
  bool named = false;
  // Only the path within the content folder is matched, so the result does not depend on where the
  // temporary folder lies.
  for (const auto& line : log().lines())
    named = named || line.text.find("fonts/DejaVuSans.ttf") != std::string::npos;
  EXPECT_TRUE(named) << "no log line names the missing font";
}

}  // namespace
}  // namespace boxer::test

/*
 * Tests text layout, font loading errors, the slider and the image by setting properties and
 * reading back the computed results. Elements are built in code with a RectTransform of known
 * size, so expected widths, anchors and rectangles follow from simple arithmetic or from the
 * font's own metrics. Most checks need no frame step: layout, fill anchors and hit tests are read
 * right after the setters.
 */
#include <cstdio>
#include <fstream>

#include "platform/content/asset_cache.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/world_text.h"
#include "ui_fixture.h"

namespace boxer::test {
namespace {

class WidgetsTest : public UiTest {
 protected:
  // The transform is replaced before anything refers to it; only then is the reference taken,
  // which also makes the static_cast valid. The returned pointer is not for the caller to delete.
  GameObject* Element(const char* name, Vector2 size, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    g->ReplaceTransform(std::make_unique<RectTransform>());
    auto& rt = static_cast<RectTransform&>(g->transform());
    rt.SetSizeDelta(size);
    if (parent) rt.SetParent(parent, false);
    return g;
  }
};

TEST_F(WidgetsTest, TextWrapsAndAlignsWithTheFontsMetrics) {
  GameObject* g = Element("Label", {1000, 200});
  Text* t = g->AddComponent<Text>();
  t->SetText("Hello world");
  const Font* font = Font::Default().get();
  ASSERT_NE(font, nullptr);
  // The preferred width is taken while the label is 1000 wide, before it is narrowed, and serves
  // as the width of the unbroken line.
  float hello = 0, all = t->preferredWidth();
  for (char c : std::string("Hello")) hello += font->Advance(c, 36);
  EXPECT_GT(all, hello + font->Advance(' ', 36));

  // Narrower than the whole line: "world" moves down, centred lines.
  static_cast<RectTransform&>(g->transform()).SetSizeDelta({hello + 5, 200});
  t->SetAlignment(TextAlignment::MiddleCenter);
  const TextLayout& layout = t->layout();
  ASSERT_EQ(layout.lines().size(), 2u);
  const std::string& s = t->text();
  // begin and end are offsets into the whole text, with end exclusive. The space at the break
  // belongs to neither line: "Hello" is 0 to 5 and "world" 6 to 11.
  EXPECT_EQ(s.substr(layout.lines()[0].begin, layout.lines()[0].end - layout.lines()[0].begin),
            "Hello");
  EXPECT_EQ(s.substr(layout.lines()[1].begin, layout.lines()[1].end - layout.lines()[1].begin),
            "world");
  EXPECT_NEAR(layout.lines()[0].width, hello, 0.5f);  // kerning may shave a little
  Rect r = static_cast<RectTransform&>(g->transform()).rect();
  EXPECT_NEAR(layout.lines()[0].origin.x, r.x + (r.width - layout.lines()[0].width) / 2, 1e-3f);
  // The first line has the larger y, so y grows upwards and lines step down by one line height.
  EXPECT_NEAR(layout.lines()[0].origin.y - layout.lines()[1].origin.y, font->LineHeight(36), 1e-3f);
  // Two lines need the extent of one line plus a single step to the second baseline.
  EXPECT_NEAR(t->preferredHeight(), font->Ascent(36) - font->Descent(36) + font->LineHeight(36),
              1e-3f);

  WorldText* w = GameObject::Create("Hp")->AddComponent<WorldText>();
  w->SetText("12");
  w->SetCharacterSize(0.5f);
  // Here kerning is part of the expected width, so the tolerance can be much tighter than for
  // "Hello" above.
  EXPECT_NEAR(w->size().x,
              font->Advance('1', 0.5f) + font->Advance('2', 0.5f) + font->Kerning('1', '2', 0.5f),
              1e-4f);
}

TEST_F(WidgetsTest, ABadFontIsALoadErrorNamingTheFile) {
  std::string path = testing::TempDir() + "broken.ttf";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path) << "this is not a font, it only has the extension of one";
  LoadResult<Font> font = Font::Load(path);
  EXPECT_FALSE(font);
  EXPECT_EQ(font.error.file, path);
  EXPECT_NE(font.error.message.find("not a TrueType font"), std::string::npos)
      << font.error.ToString();
  std::remove(path.c_str());

  // Through the asset cache, as content refers to it.
  std::vector<ContentError> errors;
  EXPECT_EQ(engine().System<AssetCache>().Load("fonts/missing.ttf", errors), nullptr);
  // Has to be an ASSERT, because the next line reads the first element.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].ToString().find("fonts/missing.ttf"), std::string::npos);
  // The vector still holds the earlier error, so success is judged by the returned pointer alone.
  EXPECT_NE(engine().System<AssetCache>().Load("fonts/DejaVuSans.ttf", errors), nullptr);
}

TEST_F(WidgetsTest, SliderClampsRoundsAndDrivesItsFill) {
  GameObject* bar = Element("Bar", {400, 40});
  GameObject* fill = Element("Fill", {0, 0}, &bar->transform());
  auto* slider = bar->AddComponent<Slider>();
  slider->SetFillRect(static_cast<RectTransform*>(&fill->transform()));
  int changes = 0;
  // Added before the range is changed, so an event raised by SetMaxValue or SetWholeNumbers would
  // be counted too.
  slider->onValueChanged.AddListener([&] { ++changes; });
  slider->SetMaxValue(10);
  slider->SetValue(2.5f);
  EXPECT_EQ(slider->value(), 2.5f);
  // 2.5 of 10 is a quarter, so the fill's right anchor sits at 0.25 of the bar.
  EXPECT_EQ(static_cast<RectTransform&>(fill->transform()).anchorMax(), (Vector2{0.25f, 1}));
  slider->SetValue(12);
  EXPECT_EQ(slider->value(), 10);
  slider->SetValue(-3);
  EXPECT_EQ(slider->value(), 0);
  slider->SetWholeNumbers(true);
  slider->SetValue(6.6f);
  EXPECT_EQ(slider->value(), 7);
  slider->SetValue(7);  // unchanged: no event
  // The four changes are to 2.5, 10, 0 and 7. Clamped and rounded values count once each.
  EXPECT_EQ(changes, 4);
  slider->SetDirection(Slider::Direction::RightToLeft);
  // With 7 of 10 filled from the right, the fill begins at 1 - 0.7 = 0.3.
  EXPECT_EQ(static_cast<RectTransform&>(fill->transform()).anchorMin(), (Vector2{0.3f, 0}));
}

TEST_F(WidgetsTest, ImageFillAndCircleShapeNarrowTheHitArea) {
  GameObject* g = Element("Img", {200, 100});
  Image* img = g->AddComponent<Image>();
  EXPECT_TRUE(img->HitLocal({95, 45}));  // plain: the whole rectangle
  img->SetShape(Image::Shape::Circle);
  // With half axes 100 and 50, (95/100)^2 + (45/50)^2 is about 1.71, more than 1 and so outside;
  // at height 0 the sum is about 0.90.
  EXPECT_FALSE(img->HitLocal({95, 45}));  // the corner is outside the ellipse
  EXPECT_TRUE(img->HitLocal({95, 0}));
  img->SetShape(Image::Shape::Plain);
  img->SetType(Image::Type::Filled);
  img->SetFillAmount(0.25f);
  // A quarter of the width 200 is 50, kept at the left edge; with origin 1 it moves to the right
  // edge, x = 100 - 50.
  EXPECT_EQ(img->FilledRect({-100, -50, 200, 100}), (Rect{-100, -50, 50, 100}));
  img->SetFillOrigin(1);
  EXPECT_EQ(img->FilledRect({-100, -50, 200, 100}), (Rect{50, -50, 50, 100}));
  img->SetFillMethod(Image::FillMethod::Vertical);
  // Origin 1 is still set and means the top here: a quarter of the height is 25, from y = 25 up to
  // 50.
  EXPECT_EQ(img->FilledRect({-100, -50, 200, 100}), (Rect{-100, 25, 200, 25}));
  img->SetFillAmount(7);
  // Amounts above 1 are clamped when set, so the getter already returns the limit.
  EXPECT_EQ(img->fillAmount(), 1);
}

}  // namespace
}  // namespace boxer::test

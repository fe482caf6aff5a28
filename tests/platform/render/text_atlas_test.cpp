/*
 * Bakes fonts into a glyph atlas in memory and checks both outcomes: pixels and metrics from a
 * good font, a located error from a bad one. Font bytes come from files on disk, and the faulty
 * ones are copies of the small outline font with one 16-bit field overwritten. BakeTrueType
 * reports failure through an optional LoadError and puts its result in a Baked, whose texels Ink
 * sums to tell drawn glyphs from blank ones.
 */
#include "platform/render/text_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/font_test_bytes.h"

// The CPU half of the atlas: font bytes to pixels and metrics, without GL.
namespace boxer {
namespace {

using test::Put16;
using test::TableAt;
using Bytes = test::FontBytes;

Bytes ShippedFont() {
  return test::ReadFontFile(std::string(BOXER_TEST_DIR) + "/../../../content/fonts/DejaVuSans.ttf");
}
// 40 glyphs; 'A'..'D' drawn (a triangle, curves, composites), made by
// tests/fuzz/make_font_seeds.py --outlines.
Bytes OutlinesFont() {
  return test::ReadFontFile(std::string(BOXER_TEST_DIR) + "/../ui/data/outlines_short_loca.ttf");
}

// The coverage inside a glyph's rectangle of the atlas.
int Ink(const TextAtlas::Baked& baked, char c) {
  // The cast to uint8_t keeps a char above 127 from turning into a negative index; c must still be
  // at least kFirst.
  const Glyph& g = baked.glyphs[uint8_t(c) - TextAtlas::kFirst];
  int sum = 0;
  // Glyph rectangles are stored as fractions of the atlas side, so multiplying by side gives
  // texels again. The upper edges are excluded, so an empty rectangle sums to 0.
  for (int y = int(g.v0 * baked.side); y < int(g.v1 * baked.side); ++y)
    for (int x = int(g.u0 * baked.side); x < int(g.u1 * baked.side); ++x)
      sum += baked.pixels[size_t(y) * baked.side + x];
  return sum;
}

TEST(TextAtlas, BakesTheShippedFontAndTheOutlineSeed) {
  TextAtlas::Baked baked;
  std::optional<LoadError> fault =
      TextAtlas::BakeTrueType(ShippedFont(), "DejaVuSans.ttf", 64, baked);
  ASSERT_FALSE(fault) << fault->ToString();
  EXPECT_GE(baked.side, 512);
  EXPECT_EQ(baked.pixels.size(), size_t(baked.side) * baked.side);
  EXPECT_GT(baked.ascent, 0);
  EXPECT_LT(baked.descent, 0);
  for (char c : {'A', 'g', '@'}) EXPECT_GT(Ink(baked, c), 0) << c;
  EXPECT_EQ(Ink(baked, ' '), 0);
  EXPECT_GT(baked.glyphs['W' - TextAtlas::kFirst].advance,
            baked.glyphs['i' - TextAtlas::kFirst].advance);

  // Composites of composites draw their components: 'D' is 'C' is 'A' + 'B'.
  fault = TextAtlas::BakeTrueType(OutlinesFont(), "outlines.ttf", 32, baked);
  ASSERT_FALSE(fault) << fault->ToString();
  for (char c : {'A', 'B', 'C', 'D'}) EXPECT_GT(Ink(baked, c), 0) << c;
  EXPECT_EQ(Ink(baked, 'C'), Ink(baked, 'D'));
}

TEST(TextAtlas, RefusesWhatCannotBeBakedSafelyNamingTheFile) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Bytes cycle = OutlinesFont();  // glyph 4 made a component of itself
  // This offset also serves the wide copy below, since both start from the same file and the
  // patches change no lengths.
  const size_t glyf = TableAt(cycle, "glyf");
  // A composite glyph has a 10-byte header and 2 bytes of flags, so its first component's index
  // sits at byte 12.
  Put16(cycle, glyf + 128 + 12, 4);
  Bytes past = OutlinesFont();  // 'A'..'Z' mapped from glyph 60000 on
  // This is the idDelta of the second of three segments in a format 4 cmap. The delta is added to
  // the code, so 'A' becomes 65 + 59935 = 60000.
  Put16(past, TableAt(past, "cmap") + 12 + 16 + 4 * 3 + 2, uint16_t(60000 - 'A'));
  Bytes wide = OutlinesFont();  // the triangle's box 30000 units wide
  // Byte 6 of a glyph header is xMax.
  Put16(wide, glyf + 32 + 6, 30000);
  struct Case {
    const char* what;
    Bytes bytes;
    float size;
    const char* error;
  } cases[] = {
      {"no bake size", OutlinesFont(), 0, "x.ttf: bake size 0 is not a size above 0"},
      {"negative bake size", OutlinesFont(), -8, "x.ttf: bake size -8 is not"},
      {"bake size not a number", OutlinesFont(), nan, "x.ttf: bake size nan is not"},
      {"infinite bake size", OutlinesFont(), inf, "x.ttf: bake size inf is not"},
      {"huge bake size", OutlinesFont(), 1e6f, "x.ttf: bake size 1e+06 is not"},
      {"not a font", Bytes(200, 7), 32, "x.ttf: not a TrueType font (unknown signature)"},
      {"composite cycle", cycle, 32, "x.ttf: glyf: glyph 4: its components lead back to it"},
      {"code point mapped past the glyphs", past, 32,
       "x.ttf: cmap: U+0041 maps to glyph 60000, past the font's 40 glyphs"},
      {"glyph larger than the atlas", wide, 1000,
       "x.ttf: the glyph of U+0041 is 30002 x 702 pixels at size 1000, larger than a 4096 x "
       "4096 atlas"},
      {"glyphs that do not fit together", ShippedFont(), 1000,
       "x.ttf: glyphs do not fit a 4096 x 4096 atlas at size 1000"},
  };
  for (const Case& c : cases) {
    TextAtlas::Baked baked;
    std::optional<LoadError> fault = TextAtlas::BakeTrueType(c.bytes, "x.ttf", c.size, baked);
    ASSERT_TRUE(fault) << c.what;
    EXPECT_EQ(fault->file, "x.ttf") << c.what;
    // Finding the text at position 0 makes each expected error a prefix, so a case may leave out
    // the end of the message.
    EXPECT_EQ(fault->ToString().find(c.error), 0u) << c.what << ": " << fault->ToString();
  }
}

TEST(TextAtlas, LoadingAMissingFileSaysSo) {
  LoadResult<TextAtlas> atlas = TextAtlas::LoadTrueType("/nonexistent/font.ttf", 64);
  EXPECT_FALSE(atlas);
  EXPECT_EQ(atlas.error.ToString(),
            "/nonexistent/font.ttf: cannot read font: No such file or directory");
}

}  // namespace
}  // namespace boxer

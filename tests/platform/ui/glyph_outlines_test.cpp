#include "platform/ui/glyph_outlines.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "platform/ui/font_tables.h"
#include "platform/ui/font_test_bytes.h"

// outlines_short_loca.ttf, made by tests/fuzz/make_font_seeds.py --outlines:
// 40 glyphs with short loca offsets; glyph 0 a square, 1 a triangle (one
// repeated flag, word coordinates), 2 two contours with off-curve points (byte
// coordinates, 2 instruction bytes), 3 a composite of 1 and 2, 4 a composite of
// 3; the rest empty. Each case damages one field the way a hostile file would.
namespace boxer {
namespace {

using test::Get16;
using test::Get32;
using test::Put16;
using test::Put32;
using test::Record;
using test::TableAt;
using Bytes = test::FontBytes;

Bytes ReadFont(const std::string& path) {
  return test::ReadFontFile(path);
}

// Where glyph g's bytes start in the file, and the loca entry that says so.
size_t LocaEntry(const Bytes& b, int g) {
  return TableAt(b, "loca") + 2 * g;
}
size_t GlyphAt(const Bytes& b, int g) {
  return TableAt(b, "glyf") + 2 * Get16(b, LocaEntry(b, g));
}

bool Check(const Bytes& bytes, std::span<const int> glyphs, std::string& problem) {
  FontTables tables;
  if (!CheckFontTables(bytes, tables, problem)) {
    ADD_FAILURE() << "the tables check refused it first: " << problem;
    return false;
  }
  return CheckGlyphOutlines(bytes, tables, glyphs, problem);
}

TEST(GlyphOutlines, RefusesWhatTheRasteriserWouldReadOutOfBoundsOrWithoutEnd) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* problem;
  } cases[] = {
      {"glyf cut short", [](Bytes& b) { Put16(b, Record(b, "glyf") + 14, 100); },
       "loca: entry 4 (offset 128) is past the 'glyf' table's 100 bytes"},
      {"loca out of order",
       [](Bytes& b) { Put16(b, LocaEntry(b, 2), Get16(b, LocaEntry(b, 3)) + 2); },
       "loca: entry 3 (offset 96) comes before entry 2 (offset 100)"},
      {"loca without an entry per glyph", [](Bytes& b) { Put16(b, Record(b, "loca") + 14, 80); },
       "loca: 80 bytes, too short for the offsets of 40 glyphs"},
      {"unknown loca format", [](Bytes& b) { Put16(b, TableAt(b, "head") + 50, 2); },
       "head: index to location format 2 (0 or 1)"},
      {"glyph cut before its flags",
       [](Bytes& b) { Put16(b, LocaEntry(b, 2), Get16(b, LocaEntry(b, 1)) + 7); },
       "glyf: glyph 1: flags run past the glyph's 14 bytes"},
      {"glyph cut in its coordinates",
       [](Bytes& b) { Put16(b, LocaEntry(b, 2), Get16(b, LocaEntry(b, 1)) + 9); },
       "glyf: glyph 1: x coordinates run past the glyph's 18 bytes"},
      {"instructions past the glyph", [](Bytes& b) { Put16(b, GlyphAt(b, 2) + 14, 100); },
       "glyf: glyph 2: instructions run past the glyph's 36 bytes"},
      {"contour end points out of order", [](Bytes& b) { Put16(b, GlyphAt(b, 2) + 10, 7); },
       "glyf: glyph 2: contour 1 ends at point 6, before the previous one"},
      {"lone off-curve point at the end",
       [](Bytes& b) {
         Put16(b, GlyphAt(b, 2) + 10, 5);
         b[GlyphAt(b, 2) + 24] &= ~1;
       },
       "glyf: glyph 2: contour 1 starts off the curve on the outline's last point"},
      {"box inside out", [](Bytes& b) { Put16(b, GlyphAt(b, 1) + 2, 600); },
       "glyf: glyph 1: box (600, 0) to (500, 700) is inside out"},
      {"outline outside its box", [](Bytes& b) { Put16(b, GlyphAt(b, 1) + 6, 400); },
       "glyf: glyph 1: outline (0, 0) to (500, 700) leaves its box (0, 0) to (400, 700)"},
      {"composite cycle", [](Bytes& b) { Put16(b, GlyphAt(b, 3) + 22, 4); },
       "glyf: glyph 3: its components lead back to it"},
      {"composite of itself", [](Bytes& b) { Put16(b, GlyphAt(b, 4) + 12, 4); },
       "glyf: glyph 4: its components lead back to it"},
      {"component past the glyphs", [](Bytes& b) { Put16(b, GlyphAt(b, 4) + 12, 45); },
       "glyf: glyph 4: component 0 is glyph 45, past the font's 40 glyphs"},
      {"component placed by matching points", [](Bytes& b) { Put16(b, GlyphAt(b, 4) + 10, 0x80); },
       "glyf: glyph 4: component 0 is placed by matching points"},
      {"more components than bytes", [](Bytes& b) { b[GlyphAt(b, 4) + 11] |= 0x20; },
       "glyf: glyph 4: component 1 runs past the glyph's 24 bytes"},
      {"component moved past 16-bit coordinates",
       [](Bytes& b) { Put16(b, GlyphAt(b, 3) + 14, 32700); },
       "glyf: glyph 3: component 0 moves its outline past 16-bit coordinates"},
  };
  const int glyphs[] = {0, 1, 2, 3, 4};
  for (const Case& c : cases) {
    Bytes bytes = ReadFont(std::string(BOXER_TEST_DIR) + "/data/outlines_short_loca.ttf");
    ASSERT_GT(bytes.size(), 100u);
    std::string problem;
    ASSERT_TRUE(Check(bytes, glyphs, problem)) << c.what << ": " << problem;
    c.damage(bytes);
    EXPECT_FALSE(Check(bytes, glyphs, problem)) << c.what;
    EXPECT_EQ(problem.find(c.problem), 0u) << c.what << ": " << problem;
  }
}

// The outlines font with glyphs 5.. replaced (written over the empty glyphs at
// the end of glyf, the tables after it moved along).
Bytes WithGlyphs(const std::vector<Bytes>& glyphs) {
  Bytes bytes = ReadFont(std::string(BOXER_TEST_DIR) + "/data/outlines_short_loca.ttf");
  const size_t glyf = TableAt(bytes, "glyf"), end = Get16(bytes, LocaEntry(bytes, 5)) * 2;
  Bytes added;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    added.insert(added.end(), glyphs[i].begin(), glyphs[i].end());
    for (size_t later = 6 + i; later <= 40; ++later)
      Put16(bytes, LocaEntry(bytes, int(later)), uint16_t((end + added.size()) / 2));
  }
  bytes.insert(bytes.begin() + glyf + end, added.begin(), added.end());
  for (size_t at = 12; at < 12 + 16 * size_t(Get16(bytes, 4)); at += 16)
    if (Get32(bytes, at + 8) > glyf)
      Put32(bytes, at + 8, uint32_t(Get32(bytes, at + 8) + added.size()));
  Put32(bytes, Record(bytes, "glyf") + 12,
        uint32_t(Get32(bytes, Record(bytes, "glyf") + 12) + added.size()));
  return bytes;
}

// numberOfContours -1 and glyph 4's box, then components by byte offsets
// without a scale, each of glyph component.
Bytes CompositeOf(int component, int count) {
  Bytes g = {0xff, 0xff, 0, 10, 0, 15, 1, 0xfe, 2, 0xd0};
  for (int i = 0; i < count; ++i) {
    const unsigned char more = i + 1 < count ? 0x20 : 0;
    g.insert(g.end(), {0, uint8_t(0x02 | more), 0, uint8_t(component), 0, 0});
  }
  return g;
}

TEST(GlyphOutlines, RefusesCompositesNestedTooDeepOrTooCostlyToExpand) {
  // Glyph 4 is two levels deep; 5.. each a composite of the one before.
  const int deepest = 3 + GlyphOutlineLimits::kDepth;
  std::vector<Bytes> chain;
  for (int g = 5; g <= deepest; ++g) chain.push_back(CompositeOf(g - 1, 1));
  const Bytes deep = WithGlyphs(chain);
  std::string problem;
  const int fits[] = {deepest - 1}, tooDeep[] = {deepest};
  EXPECT_TRUE(Check(deep, fits, problem)) << problem;
  EXPECT_FALSE(Check(deep, tooDeep, problem));
  EXPECT_EQ(problem.find("glyf: glyph "), 0u) << problem;
  EXPECT_NE(problem.find("composites nested more than 8 deep"), std::string::npos) << problem;

  // The rasteriser copies the shape so far with each component: a thousand
  // copies of the curves' 11 vertices cost five million vertex copies.
  const Bytes wide = WithGlyphs({CompositeOf(2, 1000)});
  const int widest[] = {5};
  EXPECT_FALSE(Check(wide, widest, problem));
  EXPECT_EQ(problem.find("glyf: outlines too complex"), 0u) << problem;
}

TEST(GlyphOutlines, EveryGlyphOfTheShippedFontPasses) {
  const Bytes bytes =
      ReadFont(std::string(BOXER_TEST_DIR) + "/../../../content/fonts/DejaVuSans.ttf");
  FontTables tables;
  std::string problem;
  ASSERT_TRUE(CheckFontTables(bytes, tables, problem)) << problem;
  std::vector<int> glyphs(tables.numGlyphs);
  std::iota(glyphs.begin(), glyphs.end(), 0);
  EXPECT_TRUE(CheckGlyphOutlines(bytes, tables, glyphs, problem)) << problem;
}

}  // namespace
}  // namespace boxer

#include "platform/ui/glyph_outlines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "platform/ui/font_tables.h"

// outlines_short_loca.ttf, made by tests/fuzz/make_font_seeds.py --outlines:
// 40 glyphs with short loca offsets; glyph 0 a square, 1 a triangle (one
// repeated flag, word coordinates), 2 two contours with off-curve points (byte
// coordinates, 2 instruction bytes), 3 a composite of 1 and 2, 4 a composite of
// 3; the rest empty. Each case damages one field the way a hostile file would.
namespace boxer {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint16_t Get16(const Bytes& b, size_t at) {
  return uint16_t(b[at] << 8 | b[at + 1]);
}
uint32_t Get32(const Bytes& b, size_t at) {
  return uint32_t(Get16(b, at)) << 16 | Get16(b, at + 2);
}
void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v >> 8);
  b[at + 1] = uint8_t(v);
}

size_t Record(const Bytes& b, const char* tag) {
  for (size_t at = 12; at + 16 <= b.size(); at += 16)
    if (std::memcmp(&b[at], tag, 4) == 0) return at;
  ADD_FAILURE() << "no table " << tag;
  return 0;
}
size_t TableAt(const Bytes& b, const char* tag) {
  return Get32(b, Record(b, tag) + 8);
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

// Composites nested past the limit: glyphs 5.. each a composite of the one
// before, written over the empty glyphs at the end of glyf.
TEST(GlyphOutlines, RefusesCompositesNestedTooDeep) {
  Bytes bytes = ReadFont(std::string(BOXER_TEST_DIR) + "/data/outlines_short_loca.ttf");
  ASSERT_GT(bytes.size(), 100u);
  const size_t glyf = TableAt(bytes, "glyf"), end = Get16(bytes, LocaEntry(bytes, 5)) * 2;
  const int deepest = 3 + GlyphOutlineLimits::kDepth;  // glyph 4 is two levels deep
  Bytes chain;
  for (int g = 5; g <= deepest; ++g) {
    // numberOfContours -1, glyph 4's box, one component: byte offsets, no scale.
    const unsigned char composite[] = {0xff, 0xff,           0, 10, 0, 15, 1, 0xfe, 2, 0xd0, 0, 2,
                                       0,    uint8_t(g - 1), 0, 0};
    chain.insert(chain.end(), std::begin(composite), std::end(composite));
    for (int later = g + 1; later <= 40; ++later)
      Put16(bytes, LocaEntry(bytes, later), uint16_t((end + chain.size()) / 2));
  }
  bytes.insert(bytes.begin() + glyf + end, chain.begin(), chain.end());
  // The tables after glyf moved with the inserted bytes.
  for (size_t at = 12; at < 12 + 16 * size_t(Get16(bytes, 4)); at += 16) {
    const uint32_t offset = Get32(bytes, at + 8);
    if (offset > glyf) Put16(bytes, at + 10, uint16_t(offset + chain.size()));
  }
  Put16(bytes, Record(bytes, "glyf") + 14,
        uint16_t(Get32(bytes, Record(bytes, "glyf") + 12) + chain.size()));
  std::string problem;
  const int fits[] = {deepest - 1}, deep[] = {deepest};
  EXPECT_TRUE(Check(bytes, fits, problem)) << problem;
  EXPECT_FALSE(Check(bytes, deep, problem));
  EXPECT_EQ(problem.find("glyf: glyph "), 0u) << problem;
  EXPECT_NE(problem.find("composites nested more than 8 deep"), std::string::npos) << problem;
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

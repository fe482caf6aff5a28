/*
 * Patches single fields in small seed fonts held in memory and checks how Font::FromBytes answers,
 * either by refusing with a precise reason or by loading a font that measures bad input as the
 * missing glyph. Record scans the table directory for a tag, TableAt follows that record to the
 * table's bytes, and Put16 and Put32 overwrite big-endian fields there. The files on disk are
 * never written, so each read starts from undamaged data. The last test loads the shipped font
 * from its file to show that a real font is accepted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/font.h"

// Small fonts made by tests/fuzz/make_font_seeds.py: 40 glyphs, 30 of them with
// their own advance (500 + 10 x glyph units, 1000 units per em), glyph 0 the
// missing one. Each test damages one field the way a hostile file would.
namespace boxer {
namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector, not an error, so the refusal test checks the
// size before it patches anything.
Bytes ReadFont(const char* name) {
  std::ifstream in(std::string(BOXER_TEST_DIR) + "/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each byte is widened before its shift, because a plain byte promotes to signed int and 0x80 <<
// 24 would not fit. There is no bounds check: at + 3 must lie inside the buffer.
uint32_t Get32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v >> 8);
  b[at + 1] = uint8_t(v);
}
// High half first, so 0xffffff is stored as 00 ff ff ff.
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, uint16_t(v >> 16));
  Put16(b, at + 2, uint16_t(v));
}

// The directory record of a table, and where its bytes start.
size_t Record(const Bytes& b, const char* tag) {
  // Records start after the 12-byte header and take 16 bytes each: tag, checksum, offset at +8,
  // length at +12. The scan is bounded by the buffer, not by the header's table count, which keeps
  // memcmp inside the data.
  for (size_t at = 12; at + 16 <= b.size(); at += 16)
    if (std::memcmp(&b[at], tag, 4) == 0) return at;
  // ADD_FAILURE does not stop the test, so a value must still be returned; callers then go on with
  // offset 0, the file header.
  ADD_FAILURE() << "no table " << tag;
  return 0;
}
size_t TableAt(const Bytes& b, const char* tag) {
  return Get32(b, Record(b, tag) + 8);
}

TEST(FontTables, RefusesWhatStbTruetypeWouldReadOutOfBounds) {
  // The offsets follow the TrueType layouts. The cmap header and its single encoding record take
  // 12 bytes, so the subtable starts at cmap + 12. In format 4 with 3 segments the first glyph id
  // offset is at 16 + 6 * 3 = 34 in that subtable. An hmtx for 30 full metrics and 10 bare
  // bearings needs 30 * 4 + 10 * 2 = 140 bytes, so a length of 8 is too short.
  struct Case {
    const char* what;
    const char* file;
    std::function<void(Bytes&)> damage;
    // Text expected in the error. One that starts with a four-letter tag and a colon also says
    // which table the error's path must name.
    const char* problem;
  } cases[] = {
      {"table past the end of the file", "cmap4_kern.ttf",
       [](Bytes& b) { Put32(b, Record(b, "hmtx") + 12, 0xffff); },
       "'hmtx' table: 65535 bytes at offset"},
      {"metrics shorter than the glyphs", "cmap4_kern.ttf",
       [](Bytes& b) { Put32(b, Record(b, "hmtx") + 12, 8); },
       "hmtx: 8 bytes, too short for 40 glyphs"},
      {"more metrics than glyphs", "cmap4_kern.ttf",
       [](Bytes& b) { Put16(b, TableAt(b, "hhea") + 34, 41); },
       "hhea: 41 horizontal metrics for 40 glyphs"},
      {"zero units per em", "cmap4_kern.ttf",
       [](Bytes& b) { Put16(b, TableAt(b, "head") + 18, 0); }, "head: 0 units per em"},
      {"character map past its table", "cmap4_kern.ttf",
       [](Bytes& b) { Put32(b, TableAt(b, "cmap") + 8, 0xffffff); },
       "cmap: subtable offset past the table's end"},
      {"binary search that leaves the segments", "cmap4_kern.ttf",
       [](Bytes& b) { Put16(b, TableAt(b, "cmap") + 12 + 8, 0x7ffe); },
       "cmap format 4: search parameters do not match its 3 segments"},
      {"glyph ids past the table", "cmap4_kern.ttf",
       [](Bytes& b) { Put16(b, TableAt(b, "cmap") + 12 + 16 + 6 * 3, 0x7000); },
       "cmap format 4: segment 0 maps through glyph ids past the table's end"},
      {"unsupported character map", "cmap4_kern.ttf",
       [](Bytes& b) { Put16(b, TableAt(b, "cmap") + 12, 2); }, "cmap format 2: not supported"},
      {"kerning pairs past the table", "cmap4_kern.ttf",
       [](Bytes& b) { Put16(b, TableAt(b, "kern") + 10, 0xffff); }, "kern: pairs cut off"},
      {"pair sets fewer than covered glyphs", "cmap12_pairs_by_glyph.ttf",
       [](Bytes& b) { Put16(b, TableAt(b, "GPOS") + 34, 1); },
       "GPOS: coverage names 2 glyphs but there are 1 pair sets"},
      {"no outlines table", "cmap4_kern.ttf",
       [](Bytes& b) { std::memcpy(&b[Record(b, "glyf")], "glyx", 4); }, "no 'glyf' table"},
      {"CFF outlines", "cmap4_kern.ttf", [](Bytes& b) { std::memcpy(&b[0], "OTTO", 4); },
       "CFF outlines"},
      {"font collection", "cmap4_kern.ttf", [](Bytes& b) { std::memcpy(&b[0], "ttcf", 4); },
       "font collections are not supported"},
  };
  for (const Case& c : cases) {
    // Read anew for each case, so damage from one case cannot carry over into the next.
    Bytes bytes = ReadFont(c.file);
    ASSERT_GT(bytes.size(), 100u) << c.file;
    // The untouched font has to load first; otherwise the refusal below could have some cause
    // other than the damage.
    LoadResult<Font> whole = Font::FromBytes(bytes, "x.ttf");
    ASSERT_TRUE(whole) << c.what << ": " << whole.error.ToString();
    c.damage(bytes);
    LoadResult<Font> damaged = Font::FromBytes(bytes, "x.ttf");
    EXPECT_FALSE(damaged) << c.what;
    // The file, the table at fault where the problem has one, and the reason.
    const LoadError& e = damaged.error;
    EXPECT_EQ(e.file, "x.ttf") << c.what;
    const std::string problem = c.problem;
    // A colon at index 4 means a table tag comes first, as in "hmtx: 8 bytes", and path and
    // message are compared from their start. "cmap format 4: ..." has its colon at 13 and "no
    // 'glyf' table" has none, so these take the other branch, where the reason stands inside the
    // general message.
    if (problem.find(": ") == 4)
      EXPECT_EQ((e.path + ": " + e.message).find(problem), 0u) << c.what << ": " << e.ToString();
    else
      EXPECT_NE(e.message.find("not a TrueType font ("), std::string::npos) << e.ToString();
    EXPECT_NE(e.ToString().find(problem), std::string::npos) << c.what << ": " << e.ToString();
  }
}

// Code points past Unicode went to stb_truetype as negative ints, which a
// format 0 map indexes backwards; glyph ids a map names past the metrics
// read past hmtx. Both now measure as the missing glyph.
TEST(FontTables, CodePointsAndGlyphsOutOfRangeMeasureAsTheMissingGlyph) {
  auto plain = Font::FromBytes(ReadFont("cmap0_plain.ttf"), "plain.ttf").value;
  ASSERT_NE(plain, nullptr);
  // 'A' is glyph 1: 500 + 10 * 1 = 510 units, and at size 1000 with 1000 units per em one unit
  // measures 1.
  EXPECT_FLOAT_EQ(plain->Advance('A', 1000), 510);
  // The first value past Unicode's last code point 0x10ffff, the largest positive int, and two
  // values that turn negative as a 32-bit int.
  for (uint32_t c : {0x110000u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
    EXPECT_FLOAT_EQ(plain->Advance(c, 1000), 500) << c;
    EXPECT_FALSE(plain->HasGlyph(c)) << c;
    EXPECT_EQ(plain->Kerning(c, 'A', 1000), 0) << c;
  }

  Bytes far = ReadFont("cmap12_pairs_by_glyph.ttf");
  // A format 12 subtable has a 16-byte header, and a group keeps its first glyph id at +8, after
  // the start and end codes. 'Z' now maps to 60000 + 25, far past the 40 glyphs.
  Put32(far, TableAt(far, "cmap") + 12 + 16 + 8, 60000);  // 'A'..'Z' from glyph 60000 on
  auto font = Font::FromBytes(far, "far.ttf").value;
  // Glyph ids out of range do not make the load fail; they are dealt with when the font is asked
  // about a character.
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->HasGlyph('A'));
  EXPECT_FLOAT_EQ(font->Advance('Z', 1000), 500);
  EXPECT_EQ(font->Kerning('A', 'V', 1000), 0);
  EXPECT_TRUE(font->HasGlyph(0x1f600));  // the other group still maps
}

TEST(FontTables, TheShippedFontPasses) {
  LoadResult<Font> font =
      Font::Load(std::string(BOXER_TEST_DIR) + "/../../../content/fonts/DejaVuSans.ttf");
  ASSERT_TRUE(font) << font.error.ToString();
  // A negative value shows that pair kerning is really read from this font, since a pair without
  // kerning would give 0.
  EXPECT_LT(font.value->Kerning('A', 'V', 100), 0);
}

}  // namespace
}  // namespace boxer

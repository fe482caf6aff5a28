/*
 * Checks a font's tables before stb_truetype parses them, so that its lookups stay inside the
 * bytes. CheckFontTables validates the header and directory, finds the required tables, compares
 * the glyph counts, then hands the character map and the optional kerning tables to their own
 * checks. Each check proves a range with Has before reading it, and stops at the first problem
 * with a text that FontFault turns into a load error. Parts the library does not read are accepted
 * as they are.
 */
#include "platform/ui/font_tables.h"

#include "platform/ui/font_table.h"

namespace boxer {
namespace {

// The table passed in runs to the end of cmap, so the arrays are measured against that end and not
// against the subtable's own length field.
bool CheckCmapSubtable(const FontTable& t, std::string& problem) {
  if (!t.Has(0, 2)) return FontProblem(problem, "cmap: subtable cut off");
  const uint16_t format = t.U16(0);
  const std::string place = "cmap format " + std::to_string(format) + ": ";
  switch (format) {
    case 0:
      // Code point c reads byte 6 + c while c < length - 6.
      if (!t.Has(0, 6) || t.U16(2) > t.size) return FontProblem(problem, place + "table cut off");
      return true;
    case 6:
      // The count at byte 8 gives the number of two-byte glyph ids that start at byte 10, so 100
      // entries need 210 bytes.
      if (!t.Has(0, 10) || !t.Has(10, 2 * uint64_t(t.U16(8))))
        return FontProblem(problem, place + "glyph array cut off");
      return true;
    case 4: {
      if (!t.Has(0, 14)) return FontProblem(problem, place + "header cut off");
      // The field stores twice the segment count: 78 means 39 segments.
      const uint32_t segX2 = t.U16(6), segments = segX2 / 2;
      if (segments == 0 || segX2 % 2 != 0)
        return FontProblem(problem, place + "segment count field " + std::to_string(segX2) +
                                        " is not a positive even number");
      // Four arrays of two bytes per segment start at byte 14, with two padding bytes after the
      // first. With 39 segments they end at 16 + 312 = 328.
      if (!t.Has(16, 8 * uint64_t(segments)))
        return FontProblem(problem, place + "segments cut off");
      // The lookup binary-searches with the stored parameters; only the ones
      // derived from the segment count keep it inside the arrays.
      uint32_t range = 1, selector = 0;
      while (range * 2 <= segments) range *= 2, ++selector;
      // For 39 segments the largest power of two is 32, reached in 5 doublings, so the fields must
      // hold 64, 5 and 78 - 64 = 14.
      if (t.U16(8) != 2 * range || t.U16(10) != selector || t.U16(12) != segX2 - 2 * range)
        return FontProblem(problem, place + "search parameters do not match its " +
                                        std::to_string(segments) + " segments");
      // The id deltas lie between these arrays and are not checked, as they are added to a code
      // and not used as a position. With 39 segments, starts is 94 and rangeOffsets is 250.
      const uint64_t ends = 14, starts = 16 + 2 * uint64_t(segments),
                     rangeOffsets = 16 + 6 * uint64_t(segments);
      for (uint32_t i = 0; i < segments; ++i) {
        const uint16_t end = t.U16(ends + 2 * i), start = t.U16(starts + 2 * i);
        const uint16_t rangeOffset = t.U16(rangeOffsets + 2 * i);
        // A zero offset means the glyph comes from the delta alone, with no further read, and a
        // segment whose start is past its end matches no character.
        if (rangeOffset == 0 || start > end) continue;
        // The offset counts from its own field. With 39 segments, an offset of 78 in segment 0
        // leads from byte 250 to 328, right after the arrays. A segment for codes 65 to 90 then
        // needs 26 ids, or 52 bytes.
        if (!t.Has(rangeOffsets + 2 * i + rangeOffset, 2 * (uint64_t(end - start) + 1)))
          return FontProblem(problem, place + "segment " + std::to_string(i) +
                                          " maps through glyph ids past the table's end");
      }
      return true;
    }
    case 12:
    case 13:
      // The group count has 32 bits, so the product is taken in 64 bits to keep a huge count from
      // wrapping to a small size.
      if (!t.Has(0, 16) || !t.Has(16, 12 * uint64_t(t.U32(12))))
        return FontProblem(problem, place + "groups cut off");
      return true;
    default:
      return FontProblem(problem, place + "not supported (0, 4, 6, 12 and 13 are)");
  }
}

// Picks the same subtable the library will use and checks just that one; the other subtables may
// be damaged without the font being refused.
bool CheckCmap(const FontTable& cmap, std::string& problem) {
  if (!cmap.Has(0, 4)) return FontProblem(problem, "cmap: header cut off");
  const uint16_t count = cmap.U16(2);
  if (!cmap.Has(4, 8 * uint64_t(count)))
    return FontProblem(problem, "cmap: encoding records cut off");
  // The last Unicode encoding wins, as in stb_truetype.
  uint64_t chosen = 0;
  bool found = false;
  for (uint32_t i = 0; i < count; ++i) {
    // Each 8-byte record holds platform, encoding and a 32-bit offset from the start of cmap.
    // Platform 0 is Unicode, and platform 3 is Windows, where encodings 1 and 10 are the Unicode
    // ones.
    const uint64_t r = 4 + 8 * uint64_t(i);
    const uint16_t platform = cmap.U16(r), encoding = cmap.U16(r + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      chosen = cmap.U32(r + 4);
      found = true;
    }
  }
  if (!found) return FontProblem(problem, "cmap: no Unicode character map");
  // From needs an offset no larger than the size, or its subtraction would wrap. An offset equal
  // to the size passes here and fails as an empty subtable next.
  if (!cmap.Has(chosen, 0))
    return FontProblem(problem, "cmap: subtable offset past the table's end");
  return CheckCmapSubtable(cmap.From(chosen), problem);
}

bool CheckKern(const FontTable& kern, std::string& problem) {
  if (!kern.Has(0, 4)) return FontProblem(problem, "kern: header cut off");
  // A table with no subtables has no pairs to check.
  if (kern.U16(2) == 0) return true;
  if (!kern.Has(0, 12)) return FontProblem(problem, "kern: first subtable header cut off");
  if (kern.U16(8) != 1) return true;  // not horizontal pairs: never read
  // Pairs of 6 bytes start at byte 18, so 100 pairs need 618 bytes.
  if (!kern.Has(18, 6 * uint64_t(kern.U16(10)))) return FontProblem(problem, "kern: pairs cut off");
  return true;
}

// Coverage index bound: one past the largest index the coverage can return.
bool CheckCoverage(const FontTable& c, uint32_t& indexEnd, std::string& problem) {
  indexEnd = 0;
  if (!c.Has(0, 2)) return FontProblem(problem, "GPOS: coverage table cut off");
  const uint16_t format = c.U16(0);
  if (format == 1) {
    if (!c.Has(0, 4) || !c.Has(4, 2 * uint64_t(c.U16(2))))
      return FontProblem(problem, "GPOS: coverage glyph list cut off");
    // In this format the index is the glyph's position in the list, so the count is the bound.
    indexEnd = c.U16(2);
  } else if (format == 2) {
    if (!c.Has(0, 4) || !c.Has(4, 6 * uint64_t(c.U16(2))))
      return FontProblem(problem, "GPOS: coverage ranges cut off");
    for (uint32_t i = 0; i < c.U16(2); ++i) {
      const uint64_t r = 4 + 6 * uint64_t(i);
      const uint16_t start = c.U16(r), end = c.U16(r + 2);
      // A reversed range covers no glyph, and its subtraction below would not give a valid index.
      if (start > end) continue;
      // Each range stores the index of its first glyph. Glyphs 10 to 14 starting at index 3 reach
      // index 7, so the bound becomes 8. The largest bound is kept, as the ranges are not assumed
      // to be in order.
      const uint32_t last = uint32_t(c.U16(r + 4)) + (end - start);
      if (last + 1 > indexEnd) indexEnd = last + 1;
    }
  }
  // Any other format passes with a bound of 0.
  return true;
}

// Format 1 is a list of two-byte classes from byte 6, and format 2 a list of 6-byte ranges from
// byte 4. Other formats have no array to measure.
bool CheckClassDef(const FontTable& c, std::string& problem) {
  if (!c.Has(0, 2)) return FontProblem(problem, "GPOS: class definition cut off");
  const uint16_t format = c.U16(0);
  if (format == 1 && (!c.Has(0, 6) || !c.Has(6, 2 * uint64_t(c.U16(4)))))
    return FontProblem(problem, "GPOS: class list cut off");
  if (format == 2 && (!c.Has(0, 4) || !c.Has(4, 6 * uint64_t(c.U16(2)))))
    return FontProblem(problem, "GPOS: class ranges cut off");
  return true;
}

// Offsets in this subtable count from its own start, so the caller passes a view that begins
// there.
bool CheckPairAdjustment(const FontTable& t, std::string& problem) {
  if (!t.Has(0, 4)) return FontProblem(problem, "GPOS: pair adjustment cut off");
  // The coverage is read before the subtable's format is looked at.
  uint32_t coverageEnd = 0;
  if (!t.Has(t.U16(2), 0))
    return FontProblem(problem, "GPOS: coverage offset past the table's end");
  if (!CheckCoverage(t.From(t.U16(2)), coverageEnd, problem)) return false;
  const uint16_t format = t.U16(0);
  if (format != 1 && format != 2) return true;
  if (!t.Has(0, 8)) return FontProblem(problem, "GPOS: pair adjustment cut off");
  // These two values mean one horizontal advance for the first glyph and nothing for the second.
  // The record sizes below, 4 bytes per pair and 2 per class pair, hold only for that case.
  if (t.U16(4) != 4 || t.U16(6) != 0) return true;  // value formats that are never read
  if (format == 1) {
    if (!t.Has(0, 10)) return FontProblem(problem, "GPOS: pair adjustment cut off");
    const uint16_t sets = t.U16(8);
    // The pair set of a covered glyph is read before its index is checked.
    if (coverageEnd > sets)
      return FontProblem(problem, "GPOS: coverage names " + std::to_string(coverageEnd) +
                                      " glyphs but there are " + std::to_string(sets) +
                                      " pair sets");
    if (!t.Has(10, 2 * uint64_t(sets)))
      return FontProblem(problem, "GPOS: pair set offsets cut off");
    for (uint32_t i = 0; i < sets; ++i) {
      const uint16_t at = t.U16(10 + 2 * uint64_t(i));
      // A pair set is a two-byte count followed by 4 bytes per pair, a glyph and its adjustment,
      // so 10 pairs take 42 bytes. The count itself is read only once the first test has passed.
      if (!t.Has(at, 2) || !t.Has(at + 2ull, 4 * uint64_t(t.U16(at))))
        return FontProblem(problem, "GPOS: pair set " + std::to_string(i) + " cut off");
    }
    return true;
  }
  if (!t.Has(0, 16)) return FontProblem(problem, "GPOS: class pair adjustment cut off");
  // Makes both From calls below valid; CheckClassDef then tests the contents.
  if (!t.Has(t.U16(8), 0) || !t.Has(t.U16(10), 0))
    return FontProblem(problem, "GPOS: class definition offset past the table's end");
  if (!CheckClassDef(t.From(t.U16(8)), problem) || !CheckClassDef(t.From(t.U16(10)), problem))
    return false;
  // The values form a grid of first classes by second classes: 20 by 30 takes 1200 bytes from byte
  // 16. The product starts in 64 bits because two 16-bit counts doubled can exceed 32.
  if (!t.Has(16, 2 * uint64_t(t.U16(12)) * t.U16(14)))
    return FontProblem(problem, "GPOS: class pair values cut off");
  return true;
}

// Descends from the lookup list to each lookup and its subtables. Every offset is relative to the
// table that holds it, so a new view is made at each level.
bool CheckGpos(const FontTable& gpos, std::string& problem) {
  if (!gpos.Has(0, 4)) return FontProblem(problem, "GPOS: header cut off");
  if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return true;  // other versions are not read
  if (!gpos.Has(0, 10)) return FontProblem(problem, "GPOS: header cut off");
  const uint16_t listAt = gpos.U16(8);
  if (!gpos.Has(listAt, 2)) return FontProblem(problem, "GPOS: lookup list past the table's end");
  const FontTable list = gpos.From(listAt);
  const uint16_t lookups = list.U16(0);
  if (!list.Has(2, 2 * uint64_t(lookups))) return FontProblem(problem, "GPOS: lookup list cut off");
  for (uint32_t i = 0; i < lookups; ++i) {
    const uint16_t at = list.U16(2 + 2 * uint64_t(i));
    // These six bytes hold the lookup's type, its flags and its subtable count.
    if (!list.Has(at, 6))
      return FontProblem(problem, "GPOS: lookup " + std::to_string(i) + " cut off");
    const FontTable lookup = list.From(at);
    if (lookup.U16(0) != 2) continue;  // only pair adjustment is read
    const uint16_t subtables = lookup.U16(4);
    if (!lookup.Has(6, 2 * uint64_t(subtables)))
      return FontProblem(problem,
                         "GPOS: lookup " + std::to_string(i) + " subtable offsets cut off");
    for (uint32_t s = 0; s < subtables; ++s) {
      const uint16_t sub = lookup.U16(6 + 2 * uint64_t(s));
      if (!lookup.Has(sub, 0)) return FontProblem(problem, "GPOS: subtable past the table's end");
      if (!CheckPairAdjustment(lookup.From(sub), problem)) return false;
    }
  }
  return true;
}

}  // namespace

bool CheckFontTables(std::span<const unsigned char> bytes, FontTables& tables,
                     std::string& problem) {
  // Reset first and filled in at the very end, so a failed check leaves the defaults.
  tables = {};
  const FontTable file{bytes.data(), bytes.size()};
  if (!file.Has(0, 12)) return FontProblem(problem, "file too short for a font header");
  const uint32_t signature = file.U32(0);
  if (signature == 0x4f54544f)  // "OTTO"
    return FontProblem(problem, "CFF outlines; only TrueType outlines are supported");
  if (signature == 0x74746366)  // "ttcf"
    return FontProblem(problem, "font collections are not supported");
  if (signature != 0x00010000 && signature != 0x74727565)  // "true"
    return FontProblem(problem, "unknown signature");
  // FindFontTable reads directory entries without checking them, so this must come before any
  // lookup. A font with 17 tables needs 12 + 272 = 284 bytes.
  if (!file.Has(12, 16 * uint64_t(file.U16(4))))
    return FontProblem(problem, "table directory runs past the end of the file");

  FontTable head, hhea, maxp, hmtx, cmap, loca, glyf, kern, gpos;
  // All seven must be present and lie inside the file. For loca and glyf that is the whole check,
  // and the outlines in them are not examined.
  for (auto [tag, table] : {std::pair{"head", &head},
                            {"hhea", &hhea},
                            {"maxp", &maxp},
                            {"hmtx", &hmtx},
                            {"cmap", &cmap},
                            {"loca", &loca},
                            {"glyf", &glyf}}) {
    if (!RequireFontTable(file, tag, *table, problem)) return false;
  }
  if (!head.Has(0, 54)) return FontProblem(problem, "head: cut off");
  const uint16_t unitsPerEm = head.U16(18);
  // The limits also rule out 0, which the em scale would divide by.
  if (unitsPerEm < 16 || unitsPerEm > 16384)
    return FontProblem(problem,
                       "head: " + std::to_string(unitsPerEm) + " units per em (16..16384)");
  if (!hhea.Has(0, 36)) return FontProblem(problem, "hhea: cut off");
  if (!maxp.Has(0, 6)) return FontProblem(problem, "maxp: cut off");
  // Both counts are widened to 32 bits, and hhea's is the last field of its 36 bytes.
  const uint32_t glyphs = maxp.U16(4), metrics = hhea.U16(34);
  if (glyphs == 0) return FontProblem(problem, "maxp: no glyphs");
  // Glyphs past the last full metric reuse its advance, so at least one metric is needed.
  if (metrics == 0 || metrics > glyphs)
    return FontProblem(problem, "hhea: " + std::to_string(metrics) + " horizontal metrics for " +
                                    std::to_string(glyphs) + " glyphs");
  // A full metric takes 4 bytes, and each remaining glyph 2 for its bearing. With 200 glyphs and
  // 150 metrics that is 600 + 100 = 700 bytes.
  if (!hmtx.Has(0, 4 * uint64_t(metrics) + 2 * uint64_t(glyphs - metrics)))
    return FontProblem(problem, "hmtx: " + std::to_string(hmtx.size) + " bytes, too short for " +
                                    std::to_string(glyphs) + " glyphs");
  if (!CheckCmap(cmap, problem)) return false;
  bool found = false;
  // Kerning is optional: without this table or GPOS the font still passes, but one that is present
  // must be sound.
  if (!FindFontTable(file, "kern", kern, found, problem)) return false;
  if (found && !CheckKern(kern, problem)) return false;
  if (!FindFontTable(file, "GPOS", gpos, found, problem)) return false;
  if (found && !CheckGpos(gpos, problem)) return false;
  // Font uses this count to turn glyph ids beyond it into glyph 0.
  tables.numGlyphs = int(glyphs);
  return true;
}

// The wording of a problem decides how it is reported. "kern: pairs cut off" has its colon at
// index 4 and becomes part "kern" with the text "pairs cut off", while "unknown signature" has
// none and is reported for the whole file.
LoadError FontFault(const std::string& name, const std::string& problem) {
  // A table's tag is four characters: the table is the place. A problem with
  // no table is of the file as a whole.
  const size_t colon = problem.find(": ");
  LoadError e = colon == 4 ? LoadError::InPart(problem.substr(0, 4), problem.substr(colon + 2))
                           : LoadError::InPart("", "not a TrueType font (" + problem + ")");
  e.file = name;
  return e;
}

}  // namespace boxer

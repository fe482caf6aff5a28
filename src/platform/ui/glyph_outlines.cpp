/*
 * Works out, without drawing anything, what stb_truetype would read and build for each requested
 * glyph, and refuses the font at the first fault. CheckGlyphOutlines finds the tables, has loca's
 * offsets checked, then walks each glyph and compares the outline's extent with the box in its
 * header. CheckLocations must pass first, because Bytes subtracts neighbouring offsets. Walk hands
 * a glyph to Simple or Composite, and Composite calls Walk again for its components. Results are
 * kept per glyph, so a shared component is parsed once while its cost is counted at every use.
 */
#include "platform/ui/glyph_outlines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/ui/font_table.h"

namespace boxer {
namespace {

using Limits = GlyphOutlineLimits;

// In font units; empty until a point is added.
struct Box {
  // Inverted extremes, so the first Add sets both sides of each axis; testing x alone is enough
  // for Empty.
  int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;

  bool Empty() const { return x0 > x1; }
  void Add(int32_t x, int32_t y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};

// What stb_truetype makes of one glyph.
struct Outline {
  bool walking = false;   // on the current path of components: meeting it again is a cycle
  int height = 0;         // composite levels below it
  uint64_t vertices = 0;  // at most this many vertices in its shape
  uint64_t work = 0;      // vertices made and copied to build the shape
  Box points;             // of the vertices' positions
  // Of every coordinate the shape stores: lines keep a control point of (0, 0),
  // which a component's transform moves like any other.
  Box values;
};

// Holds a reference to the caller's problem string and views of the font's bytes, so both must
// outlive it. A failed Walk leaves half-built outlines in the cache, so the object must not be
// used after one.
class OutlineWalk {
 public:
  OutlineWalk(const FontTable& loca, const FontTable& glyf, bool longOffsets, uint32_t numGlyphs,
              std::string& problem)
      : loca_(loca), glyf_(glyf), long_(longOffsets), numGlyphs_(numGlyphs), problem_(problem) {}

  // loca's offsets: one more than the glyphs, ordered, inside glyf.
  bool CheckLocations() {
    const uint64_t entry = long_ ? 4 : 2;
    if (!loca_.Has(0, entry * (uint64_t(numGlyphs_) + 1)))
      return FontProblem(problem_, "loca: " + std::to_string(loca_.size) +
                                       " bytes, too short for the offsets of " +
                                       std::to_string(numGlyphs_) + " glyphs");
    // Starting from 0 means entry 0 can't fail the order test, so i - 1 in the message never
    // wraps. Equal neighbours pass: they mark an empty glyph.
    uint64_t previous = 0;
    for (uint32_t i = 0; i <= numGlyphs_; ++i) {
      const uint64_t at = Offset(i);
      if (at < previous)
        return FontProblem(problem_, "loca: entry " + std::to_string(i) + " (offset " +
                                         std::to_string(at) + ") comes before entry " +
                                         std::to_string(i - 1) + " (offset " +
                                         std::to_string(previous) + ")");
      if (at > glyf_.size)
        return FontProblem(problem_, "loca: entry " + std::to_string(i) + " (offset " +
                                         std::to_string(at) + ") is past the 'glyf' table's " +
                                         std::to_string(glyf_.size) + " bytes");
      previous = at;
    }
    return true;
  }

  // A glyph's bytes; size 0 for an empty one (stb_truetype draws nothing).
  FontTable Bytes(uint32_t glyph) const {
    const uint64_t start = Offset(glyph), end = Offset(glyph + 1);
    return {glyf_.data + start, end - start};
  }

  // depth: composite levels above the glyph.
  bool Walk(uint32_t glyph, int depth, const Outline*& out) {
    // References to unordered_map elements survive rehashing, so o and out stay valid while the
    // recursion below adds more glyphs.
    auto [it, fresh] = outlines_.try_emplace(glyph);
    Outline& o = it->second;
    out = &o;
    if (!fresh) {
      if (o.walking) return FontProblem(problem_, Place(glyph) + "its components lead back to it");
      // A cached glyph may be met again deeper than before, so its stored height is added to the
      // new depth: height 3 passes at depth 5 (8) and is refused at depth 6 (9).
      if (depth + o.height > Limits::kDepth) return TooDeep(glyph);
      return true;
    }
    if (depth > Limits::kDepth) return TooDeep(glyph);
    const FontTable g = Bytes(glyph);
    if (g.size == 0) return true;
    if (!g.Has(0, 10))
      return FontProblem(
          problem_, Place(glyph) + std::to_string(g.size) + " bytes, too short for a glyph header");
    // The sign picks the format: positive is a count of contours, negative marks a composite, and
    // 0 leaves the outline empty.
    const int16_t contours = g.S16(0);
    if (contours > 0) return Simple(glyph, g, contours, o);
    if (contours == 0) return true;
    o.walking = true;
    if (!Composite(glyph, g, depth, o)) return false;
    o.walking = false;
    return true;
  }

  bool TooMuchWork() {
    return FontProblem(problem_, "glyf: outlines too complex (more than " +
                                     std::to_string(Limits::kWork) +
                                     " vertices made or copied to draw the glyphs)");
  }

 private:
  uint64_t Offset(uint32_t glyph) const {
    // Short entries store half the offset, so a stored 50 means byte 100.
    return long_ ? loca_.U32(4 * uint64_t(glyph)) : 2 * uint64_t(loca_.U16(2 * uint64_t(glyph)));
  }
  static std::string Place(uint32_t glyph) { return "glyf: glyph " + std::to_string(glyph) + ": "; }
  bool TooDeep(uint32_t glyph) {
    return FontProblem(problem_, Place(glyph) + "under composites nested more than " +
                                     std::to_string(Limits::kDepth) + " deep");
  }
  bool Cut(uint32_t glyph, const FontTable& g, const char* what) {
    return FontProblem(
        problem_, Place(glyph) + what + " past the glyph's " + std::to_string(g.size) + " bytes");
  }

  // Reads the bytes in the order stb_truetype's shape builder does.
  bool Simple(uint32_t glyph, const FontTable& g, int contours, Outline& o) {
    // After the 10-byte header come two bytes per contour and two for the instruction length. With
    // 2 contours that is bytes 10 to 15, and the instructions start at 12 + 4 = 16.
    if (!g.Has(10, 2 * uint64_t(contours) + 2)) return Cut(glyph, g, "contour end points run");
    uint32_t last = 0;
    for (int c = 0; c < contours; ++c) {
      const uint32_t end = g.U16(10 + 2 * uint64_t(c));
      if (c > 0 && end < last)
        return FontProblem(problem_, Place(glyph) + "contour " + std::to_string(c) +
                                         " ends at point " + std::to_string(end) +
                                         ", before the previous one");
      last = end;
    }
    // End points are inclusive indexes, so the last one gives the point count: at most 65535 + 1.
    const uint32_t n = last + 1;
    uint64_t p = 12 + 2 * uint64_t(contours) + g.U16(10 + 2 * uint64_t(contours));
    if (!g.Has(p, 0)) return Cut(glyph, g, "instructions run");
    flags_.resize(n);
    uint8_t flag = 0, repeat = 0;
    for (uint32_t i = 0; i < n; ++i) {
      if (repeat == 0) {
        if (!g.Has(p, 1)) return Cut(glyph, g, "flags run");
        flag = g.data[p++];
        // Bit 8 says a repeat count follows: a count of 3 makes this flag cover four points.
        // Repeats left over after point n are ignored.
        if (flag & 8) {
          if (!g.Has(p, 1)) return Cut(glyph, g, "flags run");
          repeat = g.data[p++];
        }
      } else {
        --repeat;
      }
      flags_[i] = flag;
    }
    xs_.resize(n);
    // p is passed by reference and advances: the y bytes start where the x bytes stop, so the two
    // calls can't be swapped.
    if (!Coordinates(glyph, g, p, 2, 16, xs_, "x coordinates run")) return false;
    if (!Coordinates(glyph, g, p, 4, 32, ys_, "y coordinates run")) return false;
    for (uint32_t i = 0; i < n; ++i) o.points.Add(xs_[i], ys_[i]);
    // A contour that starts off the curve takes its start from the next point,
    // which past the outline's last point is outside stb_truetype's buffer.
    uint32_t next = 0, contour = 0;
    for (uint32_t i = 0; i < n; ++i) {
      if (i != next || contour >= uint32_t(contours)) continue;
      if (!(flags_[i] & 1)) {
        if (i + 1 == n)
          return FontProblem(problem_, Place(glyph) + "contour " + std::to_string(contour) +
                                           " starts off the curve on the outline's last point");
        // An on-curve second point becomes the start itself and is stepped over, as stb_truetype
        // does; otherwise the start is the midpoint of the two.
        if (flags_[i + 1] & 1) ++i;
      }
      next = 1 + g.U16(10 + 2 * uint64_t(contour++));
    }
    o.values = o.points;
    o.values.Add(0, 0);
    // The same upper bound stb_truetype allocates for: 4 points in 1 contour count as 6 vertices.
    o.vertices = o.work = n + 2 * uint64_t(contours);
    return true;
  }

  // One axis: a byte (sign by sameBit) when shortBit is set, else unchanged
  // when sameBit is set, else a signed 16-bit delta.
  bool Coordinates(uint32_t glyph, const FontTable& g, uint64_t& p, uint8_t shortBit,
                   uint8_t sameBit, std::vector<int16_t>& out, const char* what) {
    out.resize(flags_.size());
    // The running sum stays 32-bit and only the stored value is cut to 16 bits, matching how
    // stb_truetype keeps its coordinates. With shortBit set, a byte of 5 moves by +5 or, without
    // sameBit, by -5.
    int32_t v = 0;
    for (size_t i = 0; i < flags_.size(); ++i) {
      const uint8_t flag = flags_[i];
      if (flag & shortBit) {
        if (!g.Has(p, 1)) return Cut(glyph, g, what);
        const int32_t d = g.data[p++];
        v += (flag & sameBit) ? d : -d;
      } else if (!(flag & sameBit)) {
        if (!g.Has(p, 2)) return Cut(glyph, g, what);
        v += g.S16(p);
        p += 2;
      }
      out[i] = int16_t(v);
    }
    return true;
  }

  // Reads component records until one lacks the 0x20 flag, merging each child's result into o.
  // Every record takes at least 6 bytes and is bounds checked, so the loop ends within the glyph.
  bool Composite(uint32_t glyph, const FontTable& g, int depth, Outline& o) {
    uint64_t p = 10;
    for (int index = 0;; ++index) {
      const std::string component = "component " + std::to_string(index);
      if (!g.Has(p, 4)) return Cut(glyph, g, (component + " runs").c_str());
      const uint16_t flags = g.U16(p), child = g.U16(p + 2);
      p += 4;
      if (!(flags & 2))
        return FontProblem(problem_, Place(glyph) + component +
                                         " is placed by matching points, which is not supported");
      const uint64_t argBytes = (flags & 1) ? 4 : 2;
      // The flags are tested in the same order as in the branches that read the scale, so the
      // bytes checked and skipped match the bytes read.
      const uint64_t scaleBytes = (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
      if (!g.Has(p, argBytes + scaleBytes)) return Cut(glyph, g, (component + " runs").c_str());
      // The transform exactly as stb_truetype computes it, in float.
      float mtx[6] = {1, 0, 0, 1, 0, 0};
      if (flags & 1) {
        mtx[4] = g.S16(p), mtx[5] = g.S16(p + 2);
      } else {
        mtx[4] = int8_t(g.data[p]), mtx[5] = int8_t(g.data[p + 1]);
      }
      p += argBytes;
      if (flags & 8) {
        // Scales are fixed point with 14 fraction bits: 16384 is 1.0 and 8192 is 0.5.
        mtx[0] = mtx[3] = g.S16(p) / 16384.0f;
      } else if (flags & 0x40) {
        mtx[0] = g.S16(p) / 16384.0f, mtx[3] = g.S16(p + 2) / 16384.0f;
      } else if (flags & 0x80) {
        for (int k = 0; k < 4; ++k) mtx[k] = g.S16(p + 2 * k) / 16384.0f;
      }
      p += scaleBytes;
      if (child >= numGlyphs_)
        return FontProblem(problem_, Place(glyph) + component + " is glyph " +
                                         std::to_string(child) + ", past the font's " +
                                         std::to_string(numGlyphs_) + " glyphs");
      const Outline* c = nullptr;
      if (!Walk(child, depth + 1, c)) return false;
      o.height = std::max(o.height, c->height + 1);
      o.work += 1 + c->work;  // a component is read again wherever its glyph is used
      // An empty child must be skipped, since its boxes still hold their inverted start values and
      // would give meaningless corners.
      if (c->vertices > 0) {
        // These factors scale the offset too. With a scale of 0.5 and an x offset of 100, x = 200
        // becomes 0.5 * (100 + 100) = 100.
        const float m = std::sqrt(mtx[0] * mtx[0] + mtx[1] * mtx[1]);
        const float n = std::sqrt(mtx[2] * mtx[2] + mtx[3] * mtx[3]);
        if (!Transform(c->values, mtx, m, n, o.values) ||
            !Transform(c->points, mtx, m, n, o.points))
          return FontProblem(
              problem_, Place(glyph) + component + " moves its outline past 16-bit coordinates");
        o.vertices += c->vertices;
        // Two simple components of 10 vertices cost 1 + 10 + 10 = 21, then 1 + 10 + 20 = 31 more:
        // 52 in all. The cost thus grows faster than the vertex count.
        o.work += o.vertices;  // the shape so far is copied with each component
        if (o.vertices > Limits::kGlyphVertices)
          return FontProblem(problem_, Place(glyph) + "more than " +
                                           std::to_string(Limits::kGlyphVertices) +
                                           " vertices with its components");
      }
      // Tested after each component, so a cached outline's work stays within the limit and the
      // sums can't overflow.
      if (o.work > Limits::kWork) return TooMuchWork();
      if (!(flags & 0x20)) return true;
    }
  }

  // The corners bound a linear map of the box; stb_truetype stores each
  // result as a 16-bit integer, which a float out of its range does not fit.
  static bool Transform(const Box& in, const float mtx[6], float m, float n, Box& out) {
    for (int32_t x : {in.x0, in.x1})
      for (int32_t y : {in.y0, in.y1}) {
        const float fx = float(int16_t(x)), fy = float(int16_t(y));
        const float tx = m * (mtx[0] * fx + mtx[2] * fy + mtx[4]);
        const float ty = n * (mtx[1] * fx + mtx[3] * fy + mtx[5]);
        // Written as a negated comparison so that NaN is refused too. The test must come before
        // the casts, as converting an out-of-range float to int16_t is undefined.
        if (!(std::fabs(tx) <= 32767) || !(std::fabs(ty) <= 32767)) return false;
        out.Add(int16_t(tx), int16_t(ty));
      }
    return true;
  }

  FontTable loca_, glyf_;
  bool long_;
  uint32_t numGlyphs_;
  std::string& problem_;
  std::unordered_map<uint32_t, Outline> outlines_;
  // Scratch for the simple glyph being read. Only Composite recurses, and it doesn't use these, so
  // one set serves every depth.
  std::vector<uint8_t> flags_;
  std::vector<int16_t> xs_, ys_;
};

}  // namespace

bool CheckGlyphOutlines(std::span<const unsigned char> bytes, const FontTables& tables,
                        std::span<const int> glyphs, std::string& problem) {
  const FontTable file{bytes.data(), bytes.size()};
  FontTable head, loca, glyf;
  if (!RequireFontTable(file, "head", head, problem) ||
      !RequireFontTable(file, "loca", loca, problem) ||
      !RequireFontTable(file, "glyf", glyf, problem))
    return false;
  // Read with no length check here; it relies on the bytes having passed CheckFontTables.
  const int16_t format = head.S16(50);
  if (format != 0 && format != 1)
    return FontProblem(problem,
                       "head: index to location format " + std::to_string(format) + " (0 or 1)");
  // One walk serves all the glyphs, so they share its cache.
  OutlineWalk walk(loca, glyf, format == 1, uint32_t(tables.numGlyphs), problem);
  if (!walk.CheckLocations()) return false;
  uint64_t work = 0;
  for (int glyph : glyphs) {
    if (glyph < 0 || glyph >= tables.numGlyphs)
      return FontProblem(problem, "glyf: glyph " + std::to_string(glyph) + " past the font's " +
                                      std::to_string(tables.numGlyphs) + " glyphs");
    const Outline* o = nullptr;
    if (!walk.Walk(uint32_t(glyph), 0, o)) return false;
    // Added even when the outline came from the cache, because stb_truetype would build it again.
    work += o->work;
    if (work > GlyphOutlineLimits::kWork) return walk.TooMuchWork();
    const FontTable g = walk.Bytes(uint32_t(glyph));
    if (g.size == 0) continue;
    // The box sizes the glyph's bitmap; an outline far outside it would be
    // flattened at full detail only to be clipped away. One unit of slack for
    // the rounding of transformed components.
    const int32_t x0 = g.S16(2), y0 = g.S16(4), x1 = g.S16(6), y1 = g.S16(8);
    const std::string place = "glyf: glyph " + std::to_string(glyph) + ": ";
    if (x0 > x1 || y0 > y1)
      return FontProblem(problem, place + "box (" + std::to_string(x0) + ", " + std::to_string(y0) +
                                      ") to (" + std::to_string(x1) + ", " + std::to_string(y1) +
                                      ") is inside out");
    const Box& b = o->points;
    // With a box from 0 to 500, an outline from -1 to 501 passes and one reaching 502 is refused.
    if (!b.Empty() && (b.x0 < x0 - 1 || b.y0 < y0 - 1 || b.x1 > x1 + 1 || b.y1 > y1 + 1))
      return FontProblem(problem, place + "outline (" + std::to_string(b.x0) + ", " +
                                      std::to_string(b.y0) + ") to (" + std::to_string(b.x1) +
                                      ", " + std::to_string(b.y1) + ") leaves its box (" +
                                      std::to_string(x0) + ", " + std::to_string(y0) + ") to (" +
                                      std::to_string(x1) + ", " + std::to_string(y1) + ")");
  }
  return true;
}

}  // namespace boxer

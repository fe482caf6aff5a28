/*
 * Splits UTF-8 text into lines, aligns them in a box and turns their characters into textured
 * quads. Layout does the shared work and hands each line to a callback: MeasureText passes an
 * empty one and keeps the returned size, while EmitText passes one that adds glyphs to the batch.
 * Measured and drawn text therefore break and scale alike.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

#include "platform/core/utf8.h"
#include "platform/render/quad_batch.h"
#include "platform/render/text_atlas.h"

namespace boxer {

namespace {

// One line from start: where it ends (exclusive), where the next begins, its width.
struct Line {
  size_t end, next;
  float width;
};

// Breaks only once a character overflows and a space has been seen, so a first word wider than
// maxWidth runs over. With advances of 10 and maxWidth 50, "abc def" overflows at 'e' and returns
// end 3, next 4, width 30: the space is swallowed and not counted. A maxWidth of 0 turns wrapping
// off.
Line NextLine(const TextAtlas& atlas, std::string_view s, size_t start, float scale,
              float maxWidth) {
  float w = 0;
  size_t i = start;
  size_t lastSpace = std::string_view::npos;
  float widthAtSpace = 0;
  while (i < s.size()) {
    size_t at = i;
    uint32_t cp = utf8::Next(s, i);
    if (cp == '\n') return {at, i, w};
    float adv = atlas.Find(cp).advance * scale;
    if (cp == ' ') {
      lastSpace = at;
      widthAtSpace = w;
    } else if (maxWidth > 0 && w + adv > maxWidth && lastSpace != std::string_view::npos) {
      return {lastSpace, lastSpace + 1, widthAtSpace};
    }
    w += adv;
  }
  return {s.size(), s.size(), w};
}

template <class F>
Vector2 Layout(const TextAtlas& atlas, std::string_view s, const TextLayoutOptions& o, F&& line) {
  float scale = o.fontSize / atlas.bakeSize();
  float maxWidth = o.wrap ? o.box.x : 0;
  float lineH = atlas.lineHeight() * scale * o.lineSpacing;
  int lines = 0;
  float widest = 0;
  // The first pass only counts and measures, because the top of the block depends on its full
  // height. Empty text still counts as one line, and a final newline adds none.
  for (size_t at = 0;;) {
    Line l = NextLine(atlas, s, at, scale, maxWidth);
    ++lines;
    widest = std::max(widest, l.width);
    if (l.next >= s.size()) break;
    at = l.next;
  }
  float height = (lines - 1) * lineH + (atlas.ascent() - atlas.descent()) * scale;
  // Top of the text block, y up, relative to the origin.
  float top = o.alignY == 0   ? o.box.y * 0.5f
              : o.alignY == 2 ? -o.box.y * 0.5f + height
                              : height * 0.5f;
  // y points up here, so the first baseline lies one ascent below the top and later ones step down
  // by lineH.
  float baseline = top - atlas.ascent() * scale;
  for (size_t at = 0;;) {
    Line l = NextLine(atlas, s, at, scale, maxWidth);
    float x = o.alignX == 0   ? -o.box.x * 0.5f
              : o.alignX == 2 ? o.box.x * 0.5f - l.width
                              : -l.width * 0.5f;
    line(at, l.end, x, baseline, scale);
    if (l.next >= s.size()) break;
    at = l.next;
    baseline -= lineH;
  }
  return {widest, height};
}

}  // namespace

Vector2 MeasureText(const TextAtlas& atlas, std::string_view utf8, const TextLayoutOptions& o) {
  return Layout(atlas, utf8, o, [](size_t, size_t, float, float, float) {});
}

void EmitText(QuadBatch& batch, const TextAtlas& atlas, std::string_view utf8,
              const TextLayoutOptions& o, Color color, Vector3 origin, Vector3 xAxis,
              Vector3 yAxis) {
  QuadStyle style;
  style.mode = QuadStyle::Glyph;
  Layout(atlas, utf8, o, [&](size_t from, size_t to, float x, float baseline, float scale) {
    for (size_t i = from; i < to;) {
      uint32_t cp = utf8::Next(utf8, i);
      const Glyph& g = atlas.Find(cp);
      // Spaces and glyphs without width emit no quad but still advance the pen below.
      if (cp != ' ' && g.x1 > g.x0) {
        float gx0 = x + g.x0 * scale, gx1 = x + g.x1 * scale;
        float gy1 = baseline - g.y0 * scale, gy0 = baseline - g.y1 * scale;  // y up
        Vector3 c[4] = {origin + xAxis * gx0 + yAxis * gy0, origin + xAxis * gx1 + yAxis * gy0,
                        origin + xAxis * gx1 + yAxis * gy1, origin + xAxis * gx0 + yAxis * gy1};
        batch.Add(c, {g.u0, g.v0}, {g.u1, g.v1}, color, style,
                  {(gx1 - gx0) * 0.5f, (gy1 - gy0) * 0.5f});
      }
      x += g.advance * scale;
    }
  });
}

}  // namespace boxer

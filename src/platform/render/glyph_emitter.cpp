/*
 * Walks each line with a pen that starts at the line's origin, adding kerning before a character
 * and its advance after it, and adds one quad per visible glyph. The caller must first begin a
 * batch item with this atlas's texture.
 */
#include "platform/render/glyph_emitter.h"

#include "platform/core/utf8.h"
#include "platform/render/quad_batch.h"
#include "platform/render/text_atlas.h"
#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"

namespace boxer {

void EmitLaidOutText(QuadBatch& batch, const TextAtlas& atlas, const Font* font,
                     const TextLayout& layout, std::string_view text, float size, Color color,
                     Vector3 origin, Vector3 xAxis, Vector3 yAxis) {
  QuadStyle style;
  style.mode = QuadStyle::Glyph;
  // Converts baked pixels to layout units: size 32 from an atlas baked at 64 gives 0.5.
  float scale = size / atlas.bakeSize();
  for (const TextLine& line : layout.lines()) {
    float x = line.origin.x, baseline = line.origin.y;
    uint32_t prev = 0;
    for (size_t i = line.begin; i < line.end && i < text.size();) {
      uint32_t cp = utf8::Next(text, i);
      if (font && prev) x += font->Kerning(prev, cp, size);
      const Glyph& g = atlas.Find(cp);
      if (cp != ' ' && g.x1 > g.x0) {
        float gx0 = x + g.x0 * scale, gx1 = x + g.x1 * scale;
        // Glyph offsets grow downwards but layout y grows upwards: y0 = -40 at scale 0.5 over
        // baseline 100 puts the top at 120.
        float gy1 = baseline - g.y0 * scale, gy0 = baseline - g.y1 * scale;
        Vector3 c[4] = {origin + xAxis * gx0 + yAxis * gy0, origin + xAxis * gx1 + yAxis * gy0,
                        origin + xAxis * gx1 + yAxis * gy1, origin + xAxis * gx0 + yAxis * gy1};
        batch.Add(c, {g.u0, g.v0}, {g.u1, g.v1}, color, style,
                  {(gx1 - gx0) * 0.5f, (gy1 - gy0) * 0.5f});
      }
      x += font ? font->Advance(cp, size) : g.advance * scale;
      prev = cp;
    }
  }
}

}  // namespace boxer

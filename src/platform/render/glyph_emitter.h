#pragma once
/// Turns text the toolkit has laid out (lines with baseline origins, measured
/// with the font's own advances and kerning) into glyph quads, so what is
/// drawn matches what the toolkit wrapped and aligned.
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace boxer {

class Font;
class QuadBatch;
class TextAtlas;
class TextLayout;

/// Emits the glyphs of text as laid out in layout at size (layout units per
/// em) into the batch's current item. font gives the advances (null: the
/// atlas's own). A layout point (x, y) lands at origin + xAxis * x + yAxis * y.
void EmitLaidOutText(QuadBatch& batch, const TextAtlas& atlas, const Font* font,
                     const TextLayout& layout, std::string_view text, float size, Color color,
                     Vector3 origin, Vector3 xAxis, Vector3 yAxis);

}  // namespace boxer

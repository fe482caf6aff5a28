#pragma once
/// Check of the glyph outlines stb_truetype rasterises. Its rasteriser follows
/// loca into glyf and walks each outline's contours, flags, coordinates and
/// components without a bounds check, and recurses into components without a
/// depth limit; this walks the same bytes first and refuses whatever would
/// leave them, recurse without end, or cost far more than a real glyph does.
#include <cstdint>
#include <span>
#include <string>

#include "platform/ui/font_tables.h"

namespace boxer {

struct GlyphOutlineLimits {
  /// Composite nesting: a composite of composites is depth 2.
  static constexpr int kDepth = 8;
  /// Vertices of one glyph's outline with its components expanded.
  static constexpr uint64_t kGlyphVertices = 1 << 16;
  /// Vertices made and copied over all the glyphs of one check (stb_truetype
  /// expands each component again for every glyph that uses it).
  static constexpr uint64_t kWork = 1 << 22;
};

/// True when stb_truetype can rasterise each of the glyphs (indexes below
/// tables.numGlyphs, repeats counted again) without leaving the font's bytes:
/// loca is whole and ordered, every outline and component lies inside its
/// glyph's bytes, composites nest at most kDepth deep without cycles, and each
/// outline stays inside its glyph's box. bytes must have passed
/// CheckFontTables (which filled tables). On failure returns false and sets
/// problem to "<table>: <what is wrong>".
bool CheckGlyphOutlines(std::span<const unsigned char> bytes, const FontTables& tables,
                        std::span<const int> glyphs, std::string& problem);

}  // namespace boxer

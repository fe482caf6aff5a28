#include "platform/render/text_atlas.h"
#include "platform/core/file_read.h"

// The atlas compiles its own copy of the packer and rasteriser, so sanitizer
// and fuzzing builds see into them; file-local, like the toolkit's copy.
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/ui/font_tables.h"
#include "platform/ui/glyph_outlines.h"

// The bitmap font's functions are file-local (static), so including it here
// is its whole implementation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace boxer {

namespace {

constexpr int kPadding = 2;  // pixels between packed glyphs

std::string CodePoint(uint32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
  return text;
}

std::string Size(float size) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(size));
  return text;
}

}  // namespace

const Glyph& TextAtlas::Find(uint32_t codepoint) const {
  if (codepoint < kFirst || codepoint > kLast || (codepoint >= 127 && codepoint < 160))
    codepoint = '?';
  return glyphs_[codepoint - kFirst];
}

std::optional<LoadError> TextAtlas::BakeTrueType(std::span<const unsigned char> bytes,
                                                 const std::string& name, float bakeSize,
                                                 Baked& out) {
  if (!std::isfinite(bakeSize) || bakeSize <= 0 || bakeSize > kMaxBakeSize)
    return LoadError::OfFile(name, "bake size " + Size(bakeSize) +
                                       " is not a size above 0 and up to " + Size(kMaxBakeSize) +
                                       " pixels per em");
  // stb_truetype trusts its input: every table, glyph outline and component it
  // reads for these characters is checked first, so a truncated or hostile
  // file is refused instead of read out of bounds.
  FontTables tables;
  std::string problem;
  if (!CheckFontTables(bytes, tables, problem)) return FontFault(name, problem);
  // stb_truetype takes a mutable pointer but only reads.
  unsigned char* data = const_cast<unsigned char*>(bytes.data());
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, data, 0)) return FontFault(name, "missing or broken tables");
  // The packer maps each code point itself and reads the glyph's metrics
  // whatever its index, so one the font does not have is refused.
  int glyphs[kCount];
  for (int i = 0; i < kCount; ++i) {
    glyphs[i] = stbtt_FindGlyphIndex(&info, int(kFirst + i));
    if (glyphs[i] >= tables.numGlyphs)
      return FontFault(name, "cmap: " + CodePoint(kFirst + i) + " maps to glyph " +
                                 std::to_string(glyphs[i]) + ", past the font's " +
                                 std::to_string(tables.numGlyphs) + " glyphs");
  }
  if (!CheckGlyphOutlines(bytes, tables, glyphs, problem)) return FontFault(name, problem);

  const float scale = stbtt_ScaleForMappingEmToPixels(&info, bakeSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  out.ascent = asc * scale;
  out.descent = desc * scale;
  out.lineGap = gap * scale;

  // The packer's rectangles, sized as it sizes them (the missing glyph once),
  // so a font that cannot fit is refused before any atlas is allocated.
  uint64_t area = 0;
  bool missingSized = false;
  for (int i = 0; i < kCount; ++i) {
    if (glyphs[i] == 0 && missingSized) continue;
    missingSized = missingSized || glyphs[i] == 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyphs[i], scale, scale, &x0, &y0, &x1, &y1);
    const int64_t w = int64_t(x1) - x0 + kPadding, h = int64_t(y1) - y0 + kPadding;
    if (w > kMaxSide || h > kMaxSide)
      return LoadError::OfFile(
          name, "the glyph of " + CodePoint(kFirst + i) + " is " + std::to_string(w) + " x " +
                    std::to_string(h) + " pixels at size " + Size(bakeSize) + ", larger than a " +
                    std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) + " atlas");
    area += uint64_t(w) * uint64_t(h);
  }
  const LoadError tooBig =
      LoadError::OfFile(name, "glyphs do not fit a " + std::to_string(kMaxSide) + " x " +
                                  std::to_string(kMaxSide) + " atlas at size " + Size(bakeSize));
  if (area > uint64_t(kMaxSide) * kMaxSide) return tooBig;
  int side = 512;
  while (uint64_t(side) * side < area) side *= 2;

  stbtt_packedchar packed[kCount];
  for (;; side *= 2) {
    if (side > kMaxSide) return tooBig;
    out.pixels.assign(size_t(side) * side, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, out.pixels.data(), side, side, 0, kPadding, nullptr)) continue;
    stbtt_PackSetOversampling(&pc, 1, 1);
    const int ok =
        stbtt_PackFontRange(&pc, data, 0, STBTT_POINT_SIZE(bakeSize), kFirst, kCount, packed);
    stbtt_PackEnd(&pc);
    if (ok) break;
  }
  out.side = side;
  for (int i = 0; i < kCount; ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph& g = out.glyphs[i];
    g.x0 = p.xoff;
    g.y0 = p.yoff;
    g.x1 = p.xoff2;
    g.y1 = p.yoff2;
    g.u0 = p.x0 / float(side);
    g.v0 = p.y0 / float(side);
    g.u1 = p.x1 / float(side);
    g.v1 = p.y1 / float(side);
    g.advance = p.xadvance;
  }
  return std::nullopt;
}

LoadResult<TextAtlas> TextAtlas::LoadTrueType(const std::string& fullPath, float bakeSize) {
  std::string text;
  if (std::optional<LoadError> fault = ReadWholeFile(fullPath, FileLimits::kFont, text, "font"))
    return *fault;
  const std::vector<unsigned char> data(text.begin(), text.end());
  Baked baked;
  if (std::optional<LoadError> fault = BakeTrueType(data, fullPath, bakeSize, baked)) return *fault;
  std::shared_ptr<TextAtlas> a(new TextAtlas());
  a->bakeSize_ = bakeSize;
  a->source_ = fullPath;
  a->ascent_ = baked.ascent;
  a->descent_ = baked.descent;
  a->lineGap_ = baked.lineGap;
  std::copy(std::begin(baked.glyphs), std::end(baked.glyphs), std::begin(a->glyphs_));
  a->texture_ =
      Texture::Create(baked.side, baked.side, TextureFormat::R8, baked.pixels.data(), true);
  return a;
}

std::unique_ptr<TextAtlas> TextAtlas::Builtin() {
  // The bitmap font draws each character as a few rectangles on a grid of
  // units: capitals from 0 (top) to 7 (baseline), descenders to 9.
  constexpr int kUnit = 8, kPad = 2, kCellW = 8 * kUnit + 2 * kPad, kCellH = 10 * kUnit + 2 * kPad;
  constexpr int kCols = 16;
  int rows = (kCount + kCols - 1) / kCols;
  int w = kCols * kCellW, h = rows * kCellH;
  std::vector<unsigned char> pixels(size_t(w) * h, 0);
  std::unique_ptr<TextAtlas> a(new TextAtlas());
  a->builtin_ = true;
  a->source_ = "built-in";
  a->bakeSize_ = 10 * kUnit;
  a->ascent_ = 8 * kUnit;
  a->descent_ = -2 * kUnit;
  a->lineGap_ = kUnit;
  std::vector<char> vb(64 * 1024);
  for (int i = 0; i < kCount; ++i) {
    uint32_t cp = kFirst + i;
    // Only ASCII has shapes; the rest of Latin-1 shows as '?'.
    char text[2] = {static_cast<char>(cp < 127 ? cp : '?'), 0};
    int cx = (i % kCols) * kCellW, cy = (i / kCols) * kCellH;
    int quads = stb_easy_font_print(0, 0, text, nullptr, vb.data(), static_cast<int>(vb.size()));
    const float* v = reinterpret_cast<const float*>(vb.data());
    for (int q = 0; q < quads; ++q) {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (int k = 0; k < 4; ++k) {
        float x = v[(q * 4 + k) * 4], y = v[(q * 4 + k) * 4 + 1];
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      for (int py = int(y0 * kUnit); py < int(y1 * kUnit); ++py)
        for (int px = int(x0 * kUnit); px < int(x1 * kUnit); ++px) {
          int X = cx + kPad + px, Y = cy + kPad + py;
          if (X >= cx && X < cx + kCellW && Y >= cy && Y < cy + kCellH)
            pixels[size_t(Y) * w + X] = 255;
        }
    }
    Glyph& g = a->glyphs_[i];
    g.x0 = -kPad;
    g.y0 = -7.0f * kUnit - kPad;
    g.x1 = g.x0 + kCellW;
    g.y1 = g.y0 + kCellH;
    g.u0 = cx / float(w);
    g.v0 = cy / float(h);
    g.u1 = (cx + kCellW) / float(w);
    g.v1 = (cy + kCellH) / float(h);
    g.advance = float(stb_easy_font_width(text) * kUnit);
  }
  a->texture_ = Texture::Create(w, h, TextureFormat::R8, pixels.data(), true);
  return a;
}

}  // namespace boxer

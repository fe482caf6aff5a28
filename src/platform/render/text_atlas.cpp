#include "platform/render/text_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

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

constexpr int kCount = TextAtlas::kLast - TextAtlas::kFirst + 1;

}  // namespace

const Glyph& TextAtlas::Find(uint32_t codepoint) const {
  if (codepoint < kFirst || codepoint > kLast || (codepoint >= 127 && codepoint < 160))
    codepoint = '?';
  return glyphs_[codepoint - kFirst];
}

std::unique_ptr<TextAtlas> TextAtlas::LoadTrueType(const std::string& fullPath, float bakeSize,
                                                   std::string& error) {
  std::ifstream f(fullPath, std::ios::binary);
  if (!f) {
    error = fullPath + ": cannot read font file";
    return nullptr;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(f)),
                                  std::istreambuf_iterator<char>());
  // stb_truetype trusts its input; check what it reads first so a truncated or
  // foreign file is refused instead of read out of bounds.
  stbtt_fontinfo info;
  if (data.size() < 64 || stbtt_GetFontOffsetForIndex(data.data(), 0) != 0 ||
      !stbtt_InitFont(&info, data.data(), 0)) {
    error = fullPath + ": not a TrueType font";
    return nullptr;
  }
  std::unique_ptr<TextAtlas> a(new TextAtlas());
  a->bakeSize_ = bakeSize;
  a->source_ = fullPath;
  float scale = stbtt_ScaleForMappingEmToPixels(&info, bakeSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  a->ascent_ = asc * scale;
  a->descent_ = desc * scale;
  a->lineGap_ = gap * scale;

  int side = 512;
  std::vector<stbtt_packedchar> packed(kCount);
  std::vector<unsigned char> pixels;
  for (;; side *= 2) {
    if (side > 4096) {
      error = fullPath + ": glyphs do not fit a 4096 x 4096 atlas at size " +
              std::to_string(static_cast<int>(bakeSize));
      return nullptr;
    }
    pixels.assign(size_t(side) * side, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 2, nullptr)) continue;
    stbtt_PackSetOversampling(&pc, 1, 1);
    int ok = stbtt_PackFontRange(&pc, data.data(), 0, STBTT_POINT_SIZE(bakeSize), kFirst, kCount,
                                 packed.data());
    stbtt_PackEnd(&pc);
    if (ok) break;
  }
  for (int i = 0; i < kCount; ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph& g = a->glyphs_[i];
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
  a->texture_ = Texture::Create(side, side, TextureFormat::R8, pixels.data(), true);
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

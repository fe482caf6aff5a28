#pragma once
/// A font rasterised once into a single-channel texture: the printable ASCII
/// and Latin-1 characters, with their metrics. Made from a TrueType file with
/// stb_truetype, or from the built-in bitmap font, which needs no file and is
/// what the renderer falls back to when the shipped font is missing or broken.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/load_error.h"
#include "platform/render/texture.h"

namespace boxer {

struct Glyph {
  /// Bitmap rectangle relative to the pen on the baseline, in pixels at the
  /// bake size, y pointing down (x0, y0 top-left; x1, y1 bottom-right).
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  /// Texture coordinates of the bitmap (v = 0 on top).
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
};

class TextAtlas {
 public:
  static constexpr uint32_t kFirst = 32, kLast = 255;
  static constexpr int kCount = kLast - kFirst + 1;
  /// Largest bake size in pixels per em, and the largest atlas side in pixels.
  static constexpr float kMaxBakeSize = 1024;
  static constexpr int kMaxSide = 4096;

  /// A font rasterised on the CPU: what becomes the atlas's texture.
  struct Baked {
    int side = 0;                       // the bitmap is side x side pixels
    std::vector<unsigned char> pixels;  // one coverage byte each, rows top down
    Glyph glyphs[kCount];               // of kFirst..kLast
    float ascent = 0, descent = 0, lineGap = 0;
  };

  /// Rasterises the TrueType font file at bakeSize pixels per em (the unit of
  /// font sizes everywhere in the toolkit).
  /// The fault, naming the file, the table at fault and the problem, when the
  /// file is missing, is not a font, holds outlines that cannot be drawn
  /// safely, or does not fit.
  static LoadResult<TextAtlas> LoadTrueType(const std::string& fullPath, float bakeSize);
  /// The CPU half of LoadTrueType, on bytes in memory (no GL needed): fills
  /// out, or gives the fault with name as its file.
  static std::optional<LoadError> BakeTrueType(std::span<const unsigned char> bytes,
                                               const std::string& name, float bakeSize, Baked& out);
  /// The built-in bitmap font (blocky but always available).
  static std::unique_ptr<TextAtlas> Builtin();

  /// The glyph of a code point; '?' for characters the atlas lacks.
  const Glyph& Find(uint32_t codepoint) const;
  /// Pixels per em at the bake size; glyph metrics scale by fontSize / bakeSize().
  float bakeSize() const { return bakeSize_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  const Texture& texture() const { return *texture_; }
  bool isBuiltin() const { return builtin_; }
  /// The file it was made from ("built-in" for the fallback).
  const std::string& source() const { return source_; }

 private:
  TextAtlas() = default;
  Glyph glyphs_[kCount];
  float bakeSize_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::unique_ptr<Texture> texture_;
  bool builtin_ = false;
  std::string source_;
};

}  // namespace boxer

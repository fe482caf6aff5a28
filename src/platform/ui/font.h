#pragma once
/// A TrueType font loaded from content (".ttf"): the metrics that lay out text
/// (advances, kerning, ascent, descent, line gap). Glyph pixels are the
/// renderer's; the toolkit only measures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/core/load_error.h"

namespace boxer {

class AssetCache;

class Font : public Asset {
 public:
  Font();
  ~Font() override;

  /// Parses a TrueType file; the fault names the file, the table at fault and
  /// the problem when it cannot be read or is not a font.
  static LoadResult<Font> Load(const std::string& fullPath);
  /// Parses font bytes already in memory; name is the fault's file.
  static LoadResult<Font> FromBytes(std::vector<unsigned char> bytes, const std::string& name);
  /// Registers the ".ttf" loader with the asset cache.
  static void RegisterLoader(AssetCache& cache);
  /// The shipped font "fonts/DejaVuSans.ttf" of the current engine's content,
  /// loaded once; null (with an error logged once) when it is missing.
  static std::shared_ptr<Font> Default();

  /// Distances for a font size in pixels per em; descent is negative.
  float Ascent(float size) const { return ascent_ * Scale(size); }
  float Descent(float size) const { return descent_ * Scale(size); }
  /// Baseline-to-baseline distance.
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }
  /// Horizontal advance of a code point (the missing glyph's for unknown ones).
  float Advance(uint32_t codepoint, float size) const;
  /// Kerning adjustment between two neighbouring code points.
  float Kerning(uint32_t left, uint32_t right, float size) const;
  bool HasGlyph(uint32_t codepoint) const;

 private:
  float Scale(float size) const { return size * emScale_; }
  float AdvanceUnits(uint32_t codepoint) const;
  /// The glyph of a code point, 0 (the missing glyph) for any the font cannot measure.
  int GlyphIndex(uint32_t codepoint) const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<unsigned char> bytes_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  float emScale_ = 0;  // font units to pixels at size 1
  int numGlyphs_ = 0;
  float asciiAdvance_[128]{};  // font units, so measuring common text needs no lookups
  bool hasKerning_ = false;
};

}  // namespace boxer

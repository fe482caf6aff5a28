/*
 * Loads a TrueType font and measures text with it through stb_truetype. FromBytes has the tables
 * checked before the library parses them, then stores the metrics in font units; the measuring
 * methods scale those to a pixel size. Every character lookup goes through GlyphIndex, which turns
 * unusable glyphs into glyph 0. Load and the asset cache's loader both end in FromBytes.
 */
#include "platform/ui/font.h"
#include "platform/core/file_read.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "platform/content/asset_cache.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/ui/font_tables.h"

namespace boxer {

// Defined here so that the header does not need stb_truetype.
struct Font::Impl {
  stbtt_fontinfo info;
};

// The constructor and destructor sit below Impl because unique_ptr needs the complete type to
// delete it.
Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

LoadResult<Font> Font::FromBytes(std::vector<unsigned char> bytes, const std::string& name) {
  if (bytes.size() < 12) return FontFault(name, "file too short");
  // stb_truetype follows whatever offsets the file holds, so a damaged or
  // hostile font is refused here rather than read out of bounds.
  FontTables tables;
  std::string problem;
  if (!CheckFontTables(bytes, tables, problem)) return FontFault(name, problem);
  auto f = std::make_shared<Font>();
  // stb_truetype keeps a pointer into this buffer instead of copying it. The bytes must be in the
  // font before the init call and stay unchanged as long as the font lives.
  f->bytes_ = std::move(bytes);
  // Must be set before the advances are read below, since GlyphIndex would otherwise turn every
  // glyph into 0.
  f->numGlyphs_ = tables.numGlyphs;
  if (!stbtt_InitFont(&f->impl_->info, f->bytes_.data(), 0))
    return FontFault(name, "missing or broken tables");
  // One over the units per em. With 2048 units, an advance of 1024 at size 16 measures 8 pixels.
  f->emScale_ = stbtt_ScaleForMappingEmToPixels(&f->impl_->info, 1.0f);
  // Written as a negation so that NaN is refused too.
  if (!(f->emScale_ > 0)) return LoadError::OfFile(name, "font has no usable em size");
  int ascent, descent, lineGap;
  stbtt_GetFontVMetrics(&f->impl_->info, &ascent, &descent, &lineGap);
  f->ascent_ = static_cast<float>(ascent);
  f->descent_ = static_cast<float>(descent);
  f->lineGap_ = static_cast<float>(lineGap);
  if (f->ascent_ - f->descent_ <= 0) return LoadError::OfFile(name, "font has no vertical metrics");
  // Kept unscaled, so one table serves all sizes.
  for (uint32_t c = 0; c < 128; ++c) f->asciiAdvance_[c] = f->AdvanceUnits(c);
  // Two commonly kerned pairs decide for the whole font. When both give 0, Kerning returns 0 for
  // all pairs without a lookup.
  f->hasKerning_ =
      stbtt_GetGlyphKernAdvance(&f->impl_->info, f->GlyphIndex('A'), f->GlyphIndex('V')) != 0 ||
      stbtt_GetGlyphKernAdvance(&f->impl_->info, f->GlyphIndex('T'), f->GlyphIndex('o')) != 0;
  return f;
}

LoadResult<Font> Font::Load(const std::string& fullPath) {
  std::string text;
  if (std::optional<LoadError> fault = ReadWholeFile(fullPath, FileLimits::kFont, text, "font"))
    return *fault;
  return FromBytes(std::vector<unsigned char>(text.begin(), text.end()), fullPath);
}

void Font::RegisterLoader(AssetCache& cache) {
  cache.RegisterLoader(".ttf", "font",
                       [](const std::string& path) -> LoadResult<Asset> { return Load(path); });
}

std::shared_ptr<Font> Font::Default() {
  AssetCache& cache = Engine::Current().System<AssetCache>();
  // The loader has to be in place before the load below can handle a ".ttf" path.
  RegisterLoader(cache);
  std::vector<ContentError> errors;
  std::shared_ptr<Asset> a = cache.Load("fonts/DejaVuSans.ttf", errors);
  for (const ContentError& e : errors) Debug::LogError(e.ToString());
  // A failed load leaves a null pointer, which the cast passes on as null.
  return std::dynamic_pointer_cast<Font>(a);
}

int Font::GlyphIndex(uint32_t codepoint) const {
  // Past the last code point stb_truetype's int would go negative and index
  // backwards; a character map may name glyphs the metrics do not have.
  if (codepoint > 0x10FFFF) return 0;
  int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  // In a font of 200 glyphs, a character mapped to glyph 250 is measured as glyph 0.
  return glyph > 0 && glyph < numGlyphs_ ? glyph : 0;
}

float Font::AdvanceUnits(uint32_t codepoint) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, GlyphIndex(codepoint), &advance, &bearing);
  return static_cast<float>(advance);
}

float Font::Advance(uint32_t codepoint, float size) const {
  float units = codepoint < 128 ? asciiAdvance_[codepoint] : AdvanceUnits(codepoint);
  return units * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  if (!hasKerning_) return 0;
  return static_cast<float>(
             stbtt_GetGlyphKernAdvance(&impl_->info, GlyphIndex(left), GlyphIndex(right))) *
         Scale(size);
}

bool Font::HasGlyph(uint32_t codepoint) const {
  // Also false for a character whose mapped glyph lies beyond the font's glyph count.
  return GlyphIndex(codepoint) != 0;
}

}  // namespace boxer

#include "platform/ui/font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "platform/content/asset_cache.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"

namespace boxer {

struct Font::Impl {
  stbtt_fontinfo info;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, const std::string& name,
                                      std::string& error) {
  if (bytes.size() < 12) {
    error = name + ": not a TrueType font (file too short)";
    return nullptr;
  }
  int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0) {
    error = name + ": not a TrueType font (no font table directory)";
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  f->bytes_ = std::move(bytes);
  if (!stbtt_InitFont(&f->impl_->info, f->bytes_.data(), offset)) {
    error = name + ": not a TrueType font (missing or broken tables)";
    return nullptr;
  }
  f->emScale_ = stbtt_ScaleForMappingEmToPixels(&f->impl_->info, 1.0f);
  if (!(f->emScale_ > 0)) {
    error = name + ": font has no usable em size";
    return nullptr;
  }
  int ascent, descent, lineGap;
  stbtt_GetFontVMetrics(&f->impl_->info, &ascent, &descent, &lineGap);
  f->ascent_ = static_cast<float>(ascent);
  f->descent_ = static_cast<float>(descent);
  f->lineGap_ = static_cast<float>(lineGap);
  if (f->ascent_ - f->descent_ <= 0) {
    error = name + ": font has no vertical metrics";
    return nullptr;
  }
  for (uint32_t c = 0; c < 128; ++c) f->asciiAdvance_[c] = f->AdvanceUnits(c);
  f->hasKerning_ = stbtt_GetCodepointKernAdvance(&f->impl_->info, 'A', 'V') != 0 ||
                   stbtt_GetCodepointKernAdvance(&f->impl_->info, 'T', 'o') != 0;
  return f;
}

std::shared_ptr<Font> Font::Load(const std::string& fullPath, std::string& error) {
  std::string text;
  if (!AssetCache::ReadFile(fullPath, text)) {
    error = fullPath + ": cannot read font file";
    return nullptr;
  }
  return FromBytes(std::vector<unsigned char>(text.begin(), text.end()), fullPath, error);
}

void Font::RegisterLoader(AssetCache& cache) {
  cache.RegisterLoader(".ttf", [](const std::string& path, std::string& error) {
    return std::shared_ptr<Asset>(Load(path, error));
  });
}

std::shared_ptr<Font> Font::Default() {
  AssetCache& cache = Engine::Current().System<AssetCache>();
  RegisterLoader(cache);
  std::vector<ContentError> errors;
  std::shared_ptr<Asset> a = cache.Load("fonts/DejaVuSans.ttf", errors);
  for (const ContentError& e : errors) Debug::LogError(e.ToString());
  return std::dynamic_pointer_cast<Font>(a);
}

float Font::AdvanceUnits(uint32_t codepoint) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance);
}

float Font::Advance(uint32_t codepoint, float size) const {
  float units = codepoint < 128 ? asciiAdvance_[codepoint] : AdvanceUnits(codepoint);
  return units * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  if (!hasKerning_) return 0;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         Scale(size);
}

bool Font::HasGlyph(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

}  // namespace boxer

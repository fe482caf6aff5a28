// Feeds arbitrary bytes to the glyph atlas's bake, the CPU half of loading a
// font for the renderer: the tables, every outline and component of the
// characters it draws, the packing and the rasteriser. A rejected font says
// which file and why; an accepted one gives an atlas whose glyphs lie inside
// it with finite metrics.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/render/text_atlas.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "atlas_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

bool Unit(float v) {
  return v >= 0 && v <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = "fuzz/input.ttf";
  boxer::TextAtlas::Baked baked;
  // The renderer's size for half the inputs, an odd small one (faster, other
  // roundings) for the rest.
  const float bakeSize = size % 2 ? 17.5f : 64.0f;
  if (std::optional<boxer::LoadError> fault =
          boxer::TextAtlas::BakeTrueType(std::span(data, size), name, bakeSize, baked)) {
    if (fault->file != name || fault->message.empty())
      Fail("a rejection that does not name the file and the problem", fault->ToString());
    return 0;
  }
  if (baked.side < 1 || baked.side > boxer::TextAtlas::kMaxSide ||
      baked.pixels.size() != size_t(baked.side) * baked.side)
    Fail("an atlas of the wrong size", std::to_string(baked.side));
  float sum = baked.ascent + baked.descent + baked.lineGap;
  for (const boxer::Glyph& g : baked.glyphs) {
    if (!Unit(g.u0) || !Unit(g.v0) || !Unit(g.u1) || !Unit(g.v1) || g.u0 > g.u1 || g.v0 > g.v1)
      Fail("a glyph outside the atlas", name);
    sum += g.x0 + g.y0 + g.x1 + g.y1 + g.advance;
  }
  if (!std::isfinite(sum)) Fail("metrics that are not finite", name);
  return 0;
}

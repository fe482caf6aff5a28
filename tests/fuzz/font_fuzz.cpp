// Feeds arbitrary bytes to the font loader and measures text with whatever it
// accepts: every code point class (ASCII, Latin-1, the rest of the BMP,
// beyond it, and values no code point has) for advances, glyph look-ups and
// kerning. A rejected font says which file and why; an accepted one gives
// finite metrics.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/font.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "font_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

const uint32_t kProbes[] = {0,      9,       32,         'A',        'V',       'T',
                            'o',    127,     160,        0xe9,       0x3a9,     0x20ac,
                            0xfffd, 0xffff,  0x10000,    0x1f600,    0x10ffff,  0x110000,
                            0xd800, 0xfffe0, 0x7fffffff, 0x80000000, 0xffffffff};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = "fuzz/input.ttf";
  boxer::LoadResult<boxer::Font> loaded =
      boxer::Font::FromBytes(std::vector<unsigned char>(data, data + size), name);
  if (!loaded) {
    if (loaded.error.file != name || loaded.error.message.empty())
      Fail("a rejection that does not name the file and the problem", loaded.error.ToString());
    return 0;
  }
  const std::shared_ptr<boxer::Font>& font = loaded.value;
  float sum = font->Ascent(16) + font->Descent(16) + font->LineHeight(16);
  for (uint32_t a : kProbes) {
    sum += font->Advance(a, 16) + (font->HasGlyph(a) ? 1.0f : 0.0f);
    for (uint32_t b : kProbes) sum += font->Kerning(a, b, 16);
  }
  // Every glyph the first planes' code points may map to, by its advance.
  for (uint32_t c = 0; c < 0x11000; c += 7) sum += font->Advance(c, 16);
  if (!std::isfinite(sum)) Fail("metrics that are not finite", name);
  return 0;
}

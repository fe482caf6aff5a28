/*
 * Looks up a table by its tag in the font's directory and checks that its bytes lie inside the
 * file. RequireFontTable builds on FindFontTable and turns absence into a problem.
 */
#include "platform/ui/font_table.h"

#include <cstring>

namespace boxer {

// stb_truetype takes the first directory entry with the tag, and an offset of
// zero as no table at all.
bool FindFontTable(const FontTable& file, const char* tag, FontTable& out, bool& found,
                   std::string& problem) {
  found = false;
  const uint16_t count = file.U16(4);
  for (uint32_t i = 0; i < count; ++i) {
    // Entries of 16 bytes follow a 12-byte header: the third starts at 44, with its offset at 52
    // and its length at 56.
    const uint64_t at = 12 + 16 * uint64_t(i);
    if (std::memcmp(file.data + at, tag, 4) != 0) continue;
    const uint32_t offset = file.U32(at + 8), length = file.U32(at + 12);
    if (offset == 0) return true;
    // A table that is present but cut off fails the whole check, even one the caller treats as
    // optional.
    if (!file.Has(offset, length))
      return FontProblem(problem, std::string("'") + tag + "' table: " + std::to_string(length) +
                                      " bytes at offset " + std::to_string(offset) +
                                      " run past the end of the file (" +
                                      std::to_string(file.size) + " bytes)");
    out = {file.data + offset, length};
    found = true;
    return true;
  }
  return true;
}

bool RequireFontTable(const FontTable& file, const char* tag, FontTable& out,
                      std::string& problem) {
  bool found = false;
  if (!FindFontTable(file, tag, out, found, problem)) return false;
  if (!found) return FontProblem(problem, std::string("no '") + tag + "' table");
  return true;
}

}  // namespace boxer

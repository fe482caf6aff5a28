#pragma once
/// The bytes of one table of a TrueType file, read big-endian with every read
/// checked against its end by the caller (Has before U16/U32), and the lookup
/// of a table in the file's directory as stb_truetype does it.
#include <cstdint>
#include <string>

namespace boxer {

struct FontTable {
  const unsigned char* data = nullptr;
  uint64_t size = 0;

  /// True when length bytes at offset lie inside the table.
  bool Has(uint64_t offset, uint64_t length) const {
    return offset <= size && length <= size - offset;
  }
  uint16_t U16(uint64_t at) const { return uint16_t(data[at] << 8 | data[at + 1]); }
  int16_t S16(uint64_t at) const { return int16_t(U16(at)); }
  uint32_t U32(uint64_t at) const {
    return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
           data[at + 3];
  }
  /// The rest of the table from offset on (offset checked by the caller).
  FontTable From(uint64_t offset) const { return {data + offset, size - offset}; }
};

/// Sets problem and returns false, so checks read `return FontProblem(...)`.
inline bool FontProblem(std::string& problem, std::string text) {
  problem = std::move(text);
  return false;
}

/// Finds the table tagged tag in a file whose directory is known to be inside
/// it. found = false when there is none; false (with problem) when its bytes
/// run past the file's end.
bool FindFontTable(const FontTable& file, const char* tag, FontTable& out, bool& found,
                   std::string& problem);
/// Like FindFontTable, with a missing table a problem too.
bool RequireFontTable(const FontTable& file, const char* tag, FontTable& out, std::string& problem);

}  // namespace boxer

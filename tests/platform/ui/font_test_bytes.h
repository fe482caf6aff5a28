#pragma once
/// Reading and patching the bytes of small test fonts: big-endian fields and
/// the directory record and offset of a table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace boxer::test {

using FontBytes = std::vector<unsigned char>;

/// The whole file; empty when it cannot be read.
inline FontBytes ReadFontFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint16_t Get16(const FontBytes& b, size_t at) {
  return uint16_t(b[at] << 8 | b[at + 1]);
}
inline uint32_t Get32(const FontBytes& b, size_t at) {
  return uint32_t(Get16(b, at)) << 16 | Get16(b, at + 2);
}
inline void Put16(FontBytes& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v >> 8);
  b[at + 1] = uint8_t(v);
}
inline void Put32(FontBytes& b, size_t at, uint32_t v) {
  Put16(b, at, uint16_t(v >> 16));
  Put16(b, at + 2, uint16_t(v));
}

/// Where the directory record of a table is (a test failure when there is none).
inline size_t Record(const FontBytes& b, const char* tag) {
  for (size_t at = 12; at + 16 <= b.size(); at += 16)
    if (std::memcmp(&b[at], tag, 4) == 0) return at;
  ADD_FAILURE() << "no table " << tag;
  return 0;
}
/// Where a table's bytes start.
inline size_t TableAt(const FontBytes& b, const char* tag) {
  return Get32(b, Record(b, tag) + 8);
}

}  // namespace boxer::test

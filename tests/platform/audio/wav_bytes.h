#pragma once
// Builds WAV files in memory so each test states exactly which header field is wrong.
#include <cstdint>
#include <cstring>
#include <vector>

namespace boxer::test {

struct WavSpec {
  uint16_t format = 1;  // 1 PCM, 3 float
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  std::vector<uint8_t> data;  // raw sample bytes
  // Overrides of derived header values; 0 keeps the correct one.
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  uint32_t fmtSize = 16;
  int64_t riffSizeDelta = 0;  // added to the correct RIFF size
  int64_t dataSizeDelta = 0;  // added to the correct data chunk size
  bool omitFmt = false;
  bool omitData = false;
};

inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

inline std::vector<uint8_t> MakeWav(const WavSpec& s) {
  std::vector<uint8_t> body;
  PutTag(body, "WAVE");
  if (!s.omitFmt) {
    PutTag(body, "fmt ");
    Put32(body, s.fmtSize);
    uint16_t align = s.blockAlign ? s.blockAlign : uint16_t(s.channels * s.bits / 8);
    Put16(body, s.format);
    Put16(body, s.channels);
    Put32(body, s.rate);
    Put32(body, s.byteRate ? s.byteRate : s.rate * align);
    Put16(body, align);
    Put16(body, s.bits);
    for (uint32_t i = 16; i < s.fmtSize; ++i) body.push_back(0);
  }
  if (!s.omitData) {
    PutTag(body, "data");
    Put32(body, uint32_t(int64_t(s.data.size()) + s.dataSizeDelta));
    body.insert(body.end(), s.data.begin(), s.data.end());
    if (s.data.size() & 1) body.push_back(0);
  }
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, uint32_t(int64_t(body.size()) + s.riffSizeDelta));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> samples) {
  std::vector<uint8_t> b;
  for (int16_t v : samples) Put16(b, uint16_t(v));
  return b;
}

}  // namespace boxer::test

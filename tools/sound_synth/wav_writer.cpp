/*
 * Assembles the whole WAV in memory, header first and then samples, and writes it in one call.
 * Put16 and Put32 emit the low byte first, as the format requires, whatever the host's byte order.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace boxer::synth {
namespace {

void Put16(std::string& b, uint16_t v) {
  b += char(v & 0xff);
  b += char(v >> 8);
}
void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xff);
}

}  // namespace

bool WriteWav16(const std::string& path, const std::vector<float>& samples, int rate,
                std::string& error) {
  std::string b;
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  b += "RIFF";
  // Counts the bytes after this field: 100 samples give 200 data bytes and 236 here.
  Put32(b, 36 + dataBytes + (dataBytes & 1));
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, uint32_t(rate));
  Put32(b, uint32_t(rate) * 2);
  Put16(b, 2);
  Put16(b, 16);
  b += "data";
  Put32(b, dataBytes);
  for (float s : samples) {
    // Clamping first keeps the int16_t cast in range; -1 becomes -32767.
    float c = std::clamp(s, -1.0f, 1.0f);
    Put16(b, uint16_t(int16_t(std::lround(c * 32767.0f))));
  }
  std::ofstream out(path, std::ios::binary);
  if (!out || !out.write(b.data(), std::streamsize(b.size()))) {
    error = path + ": cannot write the file";
    return false;
  }
  return true;
}

}  // namespace boxer::synth

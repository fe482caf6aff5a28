/*
 * Streams float samples to a 16-bit WAV file. Open writes a header with zero sizes, Write converts
 * and appends in small batches, and Finish goes back to rewrite the header with the real sizes.
 * Write faults gather in failed_ and surface only in Finish, so a caller must check its result.
 */
#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace boxer {
namespace {

constexpr size_t kHeaderBytes = 44;

void Put16(uint8_t*& p, uint16_t v) {
  *p++ = uint8_t(v & 0xff);
  *p++ = uint8_t(v >> 8);
}
void Put32(uint8_t*& p, uint32_t v) {
  for (int i = 0; i < 4; ++i) *p++ = uint8_t((v >> (8 * i)) & 0xff);
}

std::array<uint8_t, kHeaderBytes> Header(int channels, int rate, uint32_t dataBytes) {
  std::array<uint8_t, kHeaderBytes> h{};
  uint8_t* p = h.data();
  std::memcpy(p, "RIFF", 4), p += 4;
  // The RIFF size counts all but its own first 8 bytes: 44 - 8 = 36, plus the samples.
  Put32(p, 36 + dataBytes);
  std::memcpy(p, "WAVEfmt ", 8), p += 8;
  Put32(p, 16);
  Put16(p, 1);  // PCM
  Put16(p, uint16_t(channels));
  Put32(p, uint32_t(rate));
  Put32(p, uint32_t(rate * channels * 2));
  Put16(p, uint16_t(channels * 2));
  Put16(p, 16);
  std::memcpy(p, "data", 4), p += 4;
  Put32(p, dataBytes);
  return h;
}

}  // namespace

// Closing without Finish leaves the header's sizes at zero data bytes, so ParseWav would refuse
// the file as holding no frames.
WavWriter::~WavWriter() {
  if (file_) std::fclose(file_);
}

bool WavWriter::Open(const std::string& path, int channels, int rate, std::string& error) {
  if (file_) std::fclose(file_);
  path_ = path;
  channels_ = std::clamp(channels, 1, 2);
  samples_ = 0;
  failed_ = false;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = path + ": cannot write the file: " + std::strerror(errno);
    return false;
  }
  auto header = Header(channels_, rate, 0);
  rate_ = rate;
  // Open still returns true if this write fails; Finish reports it.
  if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) failed_ = true;
  return true;
}

void WavWriter::Write(std::span<const float> samples) {
  if (!file_) return;
  std::array<uint8_t, 2 * 1024> bytes;
  while (!samples.empty()) {
    size_t n = std::min(samples.size(), bytes.size() / 2);
    uint8_t* p = bytes.data();
    for (size_t i = 0; i < n; ++i) {
      float c = std::clamp(samples[i], -1.0f, 1.0f);
      // Scaling by 32767 keeps both ends within int16_t: 1 gives 32767, -1 gives -32767, and 0.5
      // gives 16383.5, rounded to 16384.
      Put16(p, uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    if (std::fwrite(bytes.data(), 1, 2 * n, file_) != 2 * n) failed_ = true;
    samples_ += n;
    samples = samples.subspan(n);
  }
}

bool WavWriter::Finish(std::string& error) {
  if (!file_) {
    error = path_ + ": the file is not open";
    return false;
  }
  const uint64_t dataBytes = samples_ * 2;
  // Leaves room for the header, so 36 + dataBytes cannot wrap in Header.
  if (dataBytes > std::numeric_limits<uint32_t>::max() - kHeaderBytes) {
    error = path_ + ": more sound than one WAV file can hold";
    failed_ = true;
  } else {
    auto header = Header(channels_, rate_, uint32_t(dataBytes));
    if (std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), file_) != header.size())
      failed_ = true;
  }
  // Closing flushes buffered samples, so a full disk may show up only here. The file is closed
  // even after a fault.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_ && error.empty()) error = path_ + ": cannot write the file (disk full?)";
  return !failed_;
}

bool WriteWav16(const std::string& path, std::span<const float> samples, int channels, int rate,
                std::string& error) {
  WavWriter w;
  if (!w.Open(path, channels, rate, error)) return false;
  w.Write(samples);
  return w.Finish(error);
}

}  // namespace boxer

#pragma once
/// RIFF WAVE parsing: PCM 8/16/24/32-bit and IEEE float 32-bit, mono or stereo.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/load_error.h"

namespace boxer {

struct WavInfo {
  int channels = 0;
  int frequency = 0;
  int bitsPerSample = 0;
  bool isFloat = false;
  size_t dataOffset = 0;  // byte offset of the first sample frame
  size_t frames = 0;
};

/// Checks the whole chunk structure; the fault names the chunk at fault and
/// its offset (the caller names the file).
std::optional<LoadError> ParseWav(std::span<const uint8_t> bytes, WavInfo& info);

/// Converts the sample frames described by info (from a successful ParseWav of the
/// same bytes) to interleaved floats in -1..1.
std::vector<float> DecodeWav(std::span<const uint8_t> bytes, const WavInfo& info);

}  // namespace boxer

#pragma once
/// Ogg Vorbis decoding through stb_vorbis.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/load_error.h"

namespace boxer {

struct OggInfo {
  int channels = 0;
  int frequency = 0;
  size_t frames = 0;
};

/// Opens the stream and reads its header and length; the fault names the part
/// at fault (a page with its offset, the stream, a header).
std::optional<LoadError> ProbeOgg(std::span<const uint8_t> bytes, OggInfo& info);

/// Decodes the whole stream to interleaved floats. The fault when the stream
/// breaks off before the length its header promised.
std::optional<LoadError> DecodeOgg(std::span<const uint8_t> bytes, const OggInfo& info,
                                   std::vector<float>& out);

}  // namespace boxer

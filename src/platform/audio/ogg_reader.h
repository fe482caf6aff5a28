#pragma once
/// Ogg Vorbis decoding through stb_vorbis.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace boxer {

struct OggInfo {
  int channels = 0;
  int frequency = 0;
  size_t frames = 0;
};

/// Opens the stream and reads its header and length. On failure returns false
/// and sets error to "<place>: <problem>".
bool ProbeOgg(std::span<const uint8_t> bytes, OggInfo& info, std::string& error);

/// Decodes the whole stream to interleaved floats. Fails (false, error set) when the
/// stream breaks off before the length its header promised.
bool DecodeOgg(std::span<const uint8_t> bytes, const OggInfo& info, std::vector<float>& out,
               std::string& error);

}  // namespace boxer

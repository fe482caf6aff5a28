/*
 * Turns the bytes of a RIFF WAVE file into float samples in two steps. ParseWav walks the chunk
 * list, lets ParseFmt check the format fields, and fills a WavInfo with the layout and the place
 * of the samples. DecodeWav then converts from that WavInfo without checks of its own, so it must
 * follow a successful ParseWav on the same bytes. Faults come back as a LoadError value, and no
 * state is kept between calls.
 */
#include "platform/audio/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace boxer {
namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Multi-byte fields are assembled byte by byte, so neither the host's byte order nor the alignment
// of p matters.
uint16_t Le16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Bytes outside printable ASCII become '?', so a damaged id still gives a readable message: 'a',
// 'b', 0, 'c' reads "ab?c".
std::string ChunkName(const uint8_t* id) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += (id[i] >= 32 && id[i] < 127) ? char(id[i]) : '?';
  return s;
}

// at is the chunk's offset in the file, which every fault names.
std::optional<LoadError> ParseFmt(const uint8_t* p, uint32_t size, size_t at, WavInfo& info) {
  auto fault = [at](std::string why) { return LoadError::InPart("fmt chunk", std::move(why), at); };
  if (size < 16) {
    return fault(std::to_string(size) + " bytes, needs at least 16");
  }
  uint16_t tag = Le16(p);
  uint16_t channels = Le16(p + 2);
  uint32_t rate = Le32(p + 4);
  uint32_t byteRate = Le32(p + 8);
  uint16_t blockAlign = Le16(p + 12);
  uint16_t bits = Le16(p + 14);
  // An extensible header keeps its real format at byte 24, past the 16 bytes checked so far, hence
  // the second size check. The tag is replaced here so that the checks below treat both header
  // kinds alike.
  if (tag == kFormatExtensible) {
    if (size < 40) {
      return fault("extensible format needs 40 bytes, has " + std::to_string(size));
    }
    tag = Le16(p + 24);  // the sub-format GUID starts with the plain format tag
  }
  if (tag != kFormatPcm && tag != kFormatFloat) {
    // Six characters and the terminator fit, since a 16-bit tag has at most four hex digits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04x", unsigned(tag));
    return fault(std::string("unsupported format tag ") + hex + " (only PCM and IEEE float)");
  }
  if (channels == 0) {
    return fault("zero channels");
  }
  if (channels > 2) {
    return fault(std::to_string(channels) + " channels (only mono and stereo)");
  }
  if (rate < uint32_t(kMinRate) || rate > uint32_t(kMaxRate)) {
    return fault("sample rate " + std::to_string(rate) + " Hz is out of range (" +
                 std::to_string(kMinRate) + ".." + std::to_string(kMaxRate) + ")");
  }
  bool isFloat = tag == kFormatFloat;
  bool bitsOk = isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!bitsOk) {
    return fault("unsupported " + std::to_string(bits) + "-bit " + (isFloat ? "float" : "PCM") +
                 " samples");
  }
  // The derived fields must agree with the basic ones: 16-bit stereo at 48000 Hz needs a block
  // align of 2 * 16 / 8 = 4 and a byte rate of 48000 * 4 = 192000. DecodeWav relies on samples
  // being packed this tightly.
  uint32_t expectedAlign = uint32_t(channels) * bits / 8;
  if (blockAlign != expectedAlign) {
    return fault("block align " + std::to_string(blockAlign) + " does not match " +
                 std::to_string(channels) + " channels of " + std::to_string(bits) + " bits (" +
                 std::to_string(expectedAlign) + ")");
  }
  if (uint64_t(byteRate) != uint64_t(rate) * blockAlign) {
    return fault("byte rate " + std::to_string(byteRate) +
                 " does not match sample rate x block align (" +
                 std::to_string(uint64_t(rate) * blockAlign) + ")");
  }
  info.channels = channels;
  info.frequency = int(rate);
  info.bitsPerSample = bits;
  info.isFloat = isFloat;
  return std::nullopt;
}

}  // namespace

std::optional<LoadError> ParseWav(std::span<const uint8_t> bytes, WavInfo& info) {
  // Clears results of an earlier parse. After a fault info may be partly filled, so it is
  // meaningful only when nullopt is returned.
  info = {};
  const size_t size = bytes.size();
  const uint8_t* b = bytes.data();
  auto header = [](std::string why) { return LoadError::InPart("RIFF header", std::move(why)); };
  if (size < 12)
    return header("file is " + std::to_string(size) + " bytes, too short for a RIFF header");
  if (std::memcmp(b, "RIFF", 4) != 0) return header("not a RIFF file");
  if (std::memcmp(b + 8, "WAVE", 4) != 0)
    return header("form type is '" + ChunkName(b + 8) + "', not 'WAVE'");
  // The size field leaves out the first 8 bytes, so a field of 36 means the RIFF data ends at byte
  // 44. The sum is 64-bit because a field near the 32-bit maximum would wrap. Bytes of the file
  // after riffEnd are ignored.
  uint64_t riffEnd = uint64_t(Le32(b + 4)) + 8;
  if (riffEnd > size)
    return header("declares " + std::to_string(riffEnd) + " bytes but the file holds " +
                  std::to_string(size) + " (truncated)");
  if (riffEnd < 12) return header("declared size " + std::to_string(riffEnd - 8) + " is too small");

  bool haveFmt = false;
  bool haveData = false;
  size_t dataBytes = 0;
  size_t pos = 12;
  // Each pass needs pos < riffEnd, which keeps the unsigned subtraction below from wrapping.
  // Chunks with other ids are skipped, but their sizes are still checked.
  while (pos < riffEnd) {
    if (riffEnd - pos < 8)
      return LoadError::InPart(
          "chunk", "truncated chunk header (" + std::to_string(riffEnd - pos) + " bytes left)",
          pos);
    const uint8_t* id = b + pos;
    uint64_t chunkSize = Le32(b + pos + 4);
    size_t body = pos + 8;
    // Comparing with what remains, rather than adding chunkSize to body, avoids overflow. body
    // cannot exceed riffEnd, as 8 header bytes were just found to be there.
    if (chunkSize > riffEnd - body)
      return LoadError::InPart("'" + ChunkName(id) + "' chunk",
                               "declares " + std::to_string(chunkSize) + " bytes but only " +
                                   std::to_string(riffEnd - body) + " remain",
                               pos);
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (haveFmt) return LoadError::InPart("fmt chunk", "second fmt chunk", pos);
      if (auto fault = ParseFmt(b + body, uint32_t(chunkSize), pos, info)) return fault;
      haveFmt = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (haveData) return LoadError::InPart("data chunk", "second data chunk", pos);
      // Only the place and byte count are noted here, because a data chunk may come before the fmt
      // chunk; frames are worked out after the loop.
      haveData = true;
      info.dataOffset = body;
      dataBytes = size_t(chunkSize);
    }
    // Chunks are padded to an even length; a missing pad byte at the very end is tolerated.
    pos = body + size_t(chunkSize) + (chunkSize & 1);
  }
  if (!haveFmt) return LoadError::InPart("", "no fmt chunk");
  if (!haveData) return LoadError::InPart("", "no data chunk");
  // dataOffset points at the chunk's body, so stepping back 8 gives the chunk's own offset, as in
  // the other faults.
  auto data = [&](std::string why) {
    return LoadError::InPart("data chunk", std::move(why), info.dataOffset - 8);
  };
  // Never zero here: a fmt chunk was accepted, so there are 1 or 2 channels of at least 8 bits.
  size_t frameBytes = size_t(info.channels) * info.bitsPerSample / 8;
  if (dataBytes % frameBytes != 0)
    return data(std::to_string(dataBytes) + " bytes is not a whole number of " +
                std::to_string(frameBytes) + "-byte frames");
  info.frames = dataBytes / frameBytes;
  if (info.frames == 0) return data("holds no sample frames");
  if (info.frames > size_t(INT32_MAX))
    return data(std::to_string(info.frames) + " frames is too long");
  return std::nullopt;
}

std::vector<float> DecodeWav(std::span<const uint8_t> bytes, const WavInfo& info) {
  const size_t count = info.frames * size_t(info.channels);
  std::vector<float> out(count);
  const uint8_t* p = bytes.data() + info.dataOffset;
  switch (info.bitsPerSample) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
      // becomes 0.9921875.
      for (size_t i = 0; i < count; ++i) out[i] = (float(p[i]) - 128.0f) / 128.0f;
      break;
    case 16:
      for (size_t i = 0; i < count; ++i) out[i] = float(int16_t(Le16(p + 2 * i))) / 32768.0f;
      break;
    case 24:
      for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = p + 3 * i;
        // The three bytes go into the top of the word so that the shift back down by 8 copies the
        // sign: FF FF FF becomes 0xFFFFFF00, then -1. Placed in the low bytes, it would read as
        // 16777215.
        int32_t v = int32_t(uint32_t(s[0]) << 8 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 24) >> 8;
        out[i] = float(v) / 8388608.0f;
      }
      break;
    case 32:
      for (size_t i = 0; i < count; ++i) {
        uint32_t raw = Le32(p + 4 * i);
        if (info.isFloat) {
          // Le32 has already put the bits in host order; memcpy reinterprets them as a float
          // without breaking aliasing rules.
          float f;
          std::memcpy(&f, &raw, 4);
          // A NaN would poison the whole mix; past full scale is clipped like Ogg's.
          out[i] = std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        } else {
          // The largest value, 2147483647, rounds to exactly 1.0 as a float, so the result still
          // stays within -1..1.
          out[i] = float(double(int32_t(raw)) / 2147483648.0);
        }
      }
      break;
    default:
      break;
  }
  return out;
}

}  // namespace boxer

#include "platform/audio/ogg_reader.h"

// The decoder itself is built in vorbis_decoder.c; here it is only declared.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <array>
#include <climits>

#include "platform/audio/vorbis_allocations.h"

namespace boxer {
namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

// The parts a fault can be in: a page (at its offset), the stream as a
// whole, or the identification header the decoder reads.
LoadError Page(std::string why, size_t at) {
  return LoadError::InPart("Ogg Vorbis page", std::move(why), at);
}
LoadError Stream(std::string why, std::optional<uint64_t> at = std::nullopt) {
  return LoadError::InPart("Ogg Vorbis stream", std::move(why), at);
}
LoadError Header(std::string why) {
  return LoadError::InPart("Ogg Vorbis header", std::move(why));
}

const char* VorbisErrorText(int code) {
  switch (code) {
    case VORBIS_outofmem:
      return "out of memory";
    case VORBIS_unexpected_eof:
      return "stream ends unexpectedly (truncated)";
    case VORBIS_invalid_setup:
      return "invalid setup header";
    case VORBIS_invalid_stream:
      return "invalid stream";
    case VORBIS_missing_capture_pattern:
      return "no Ogg page capture pattern";
    case VORBIS_invalid_stream_structure_version:
      return "unknown Ogg stream structure version";
    case VORBIS_continued_packet_flag_invalid:
      return "invalid continued-packet flag";
    case VORBIS_incorrect_stream_serial_number:
      return "stream serial number changes";
    case VORBIS_invalid_first_page:
      return "invalid first page";
    case VORBIS_bad_packet_type:
      return "bad packet type";
    case VORBIS_cant_find_last_page:
      return "cannot find the last page";
    case VORBIS_seek_failed:
      return "seek failed";
    case VORBIS_ogg_skeleton_not_supported:
      return "Ogg skeleton streams are not supported";
    case VORBIS_feature_not_supported:
      return "uses an unsupported Vorbis feature";
    case VORBIS_too_many_channels:
      return "too many channels";
    case VORBIS_file_open_failure:
      return "cannot open";
    default:
      return "undecodable stream";
  }
}

// Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, no reflection, over the
// whole page with its checksum field taken as zero.
uint32_t PageCrc(const uint8_t* page, size_t size) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
  }
  return crc;
}

// The decoder reports a cut-off file as a bad header, or plays a stream cut at a page
// boundary as a shorter sound, and it does not check page checksums, so a damaged
// setup header can send it astray. The page chain is walked by hand first: every page
// must be whole with a matching checksum, and the last must carry the end-of-stream flag.
std::optional<LoadError> CheckPages(std::span<const uint8_t> b) {
  size_t at = 0;
  bool endOfStream = false;
  while (at < b.size()) {
    if (b.size() - at < 27) return Page("header is cut off (truncated)", at);
    if (b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' || b[at + 3] != 'S')
      return Stream("no page starts here", at);
    size_t segments = b[at + 26];
    size_t end = at + 27 + segments;
    if (end <= b.size()) {
      for (size_t i = 0; i < segments; ++i) end += b[at + 27 + i];
    }
    if (end > b.size())
      return Page("needs " + std::to_string(end - at) + " bytes, " + std::to_string(b.size() - at) +
                      " remain (truncated)",
                  at);
    uint32_t stored = uint32_t(b[at + 22]) | uint32_t(b[at + 23]) << 8 |
                      uint32_t(b[at + 24]) << 16 | uint32_t(b[at + 25]) << 24;
    if (PageCrc(b.data() + at, end - at) != stored) return Page("fails its checksum (corrupt)", at);
    endOfStream = (b[at + 5] & 4) != 0;
    at = end;
  }
  if (!endOfStream) return Stream("ends without an end-of-stream page (truncated)");
  return std::nullopt;
}

// The decoder sizes its comment storage from counts in the comment header
// (the second packet, which begins on the second page) and multiplies them in
// an int, so a count that does not fit its packet can make it write past what
// it allocated. Every length must fit the packet it is in.
std::optional<LoadError> CheckCommentHeader(std::span<const uint8_t> b) {
  auto fault = [](std::string why) {
    return LoadError::InPart("Ogg Vorbis comment header", std::move(why));
  };
  std::vector<uint8_t> packet;
  bool ended = false;
  size_t at = 27 + size_t(b[26]);
  for (size_t i = 0; i < b[26]; ++i) at += b[27 + i];
  while (at < b.size() && !ended) {
    const size_t segments = b[at + 26];
    size_t data = at + 27 + segments;
    for (size_t i = 0; i < segments; ++i) {
      const size_t length = b[at + 27 + i];
      if (!ended) packet.insert(packet.end(), b.data() + data, b.data() + data + length);
      ended = ended || length < 255;
      data += length;
    }
    at = data;
  }
  if (!ended) return fault("never ends (truncated)");
  size_t pos = 7;
  auto field = [&](uint64_t& out) {
    if (packet.size() - pos < 4) return false;
    out = uint64_t(packet[pos]) | uint64_t(packet[pos + 1]) << 8 | uint64_t(packet[pos + 2]) << 16 |
          uint64_t(packet[pos + 3]) << 24;
    pos += 4;
    return true;
  };
  if (packet.size() < pos) return std::nullopt;  // not a comment header: the decoder says so
  uint64_t vendor = 0, count = 0;
  if (!field(vendor) || vendor > packet.size() - pos)
    return fault("vendor string runs past its packet");
  pos += size_t(vendor);
  if (!field(count) || count > (packet.size() - pos) / 4)
    return fault(std::to_string(count) + " comments, more than its packet can hold");
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t length = 0;
    if (!field(length) || length > packet.size() - pos)
      return fault("comment " + std::to_string(i) + " runs past its packet");
    pos += size_t(length);
  }
  if (pos >= packet.size()) return fault("no framing bit");
  return std::nullopt;
}

// Opens the stream; null with err set when the decoder refuses it, and then
// nothing it allocated is left behind.
stb_vorbis* Open(std::span<const uint8_t> bytes, int& err) {
  VorbisOpenScope scope;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &err, nullptr);
  if (v) scope.Kept();
  return v;
}

}  // namespace

std::optional<LoadError> ProbeOgg(std::span<const uint8_t> bytes, OggInfo& info) {
  info = {};
  if (bytes.size() > size_t(INT_MAX)) return Stream("file too large");
  if (auto fault = CheckPages(bytes)) return fault;
  if (auto fault = CheckCommentHeader(bytes)) return fault;
  int err = 0;
  stb_vorbis* v = Open(bytes, err);
  if (!v) return Header(VorbisErrorText(err));
  stb_vorbis_info vi = stb_vorbis_get_info(v);
  unsigned int length = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  if (vi.channels <= 0) return Header("zero channels");
  if (vi.channels > 2)
    return Header(std::to_string(vi.channels) + " channels (only mono and stereo)");
  if (vi.sample_rate < unsigned(kMinRate) || vi.sample_rate > unsigned(kMaxRate))
    return Header("sample rate " + std::to_string(vi.sample_rate) + " Hz is out of range (" +
                  std::to_string(kMinRate) + ".." + std::to_string(kMaxRate) + ")");
  if (length == 0 || length == 0xffffffffu || length > unsigned(INT32_MAX))
    return Stream("cannot determine its length (no complete audio page)");
  info.channels = vi.channels;
  info.frequency = int(vi.sample_rate);
  info.frames = length;
  return std::nullopt;
}

std::optional<LoadError> DecodeOgg(std::span<const uint8_t> bytes, const OggInfo& info,
                                   std::vector<float>& out) {
  int err = 0;
  stb_vorbis* v = Open(bytes, err);
  if (!v) return Header(VorbisErrorText(err));
  out.assign(info.frames * size_t(info.channels), 0.0f);
  size_t done = 0;
  while (done < info.frames) {
    size_t room = (info.frames - done) * size_t(info.channels);
    int floats = room > size_t(INT_MAX) ? INT_MAX : int(room);
    int got = stb_vorbis_get_samples_float_interleaved(v, info.channels,
                                                       out.data() + done * info.channels, floats);
    if (got <= 0) break;
    done += size_t(got);
  }
  int decodeErr = stb_vorbis_get_error(v);
  stb_vorbis_close(v);
  if (done < info.frames) {
    std::string why = "audio ends after " + std::to_string(done) + " of " +
                      std::to_string(info.frames) + " frames";
    if (decodeErr != VORBIS__no_error) why += std::string(" (") + VorbisErrorText(decodeErr) + ")";
    out.clear();
    return Stream(why);
  }
  for (float& s : out) {
    if (!(s >= -1.0f)) s = s != s ? 0.0f : -1.0f;  // NaN to silence, clamp the rest
    if (s > 1.0f) s = 1.0f;
  }
  return std::nullopt;
}

}  // namespace boxer

// Feeds arbitrary bytes to the sound loader, decoding at once and on demand.
// Ogg pages carry checksums that random mutations almost never keep, so an
// input that starts like an Ogg stream is also tried with its checksums
// recomputed: that is what takes the fuzzer past the page check into the
// Vorbis decoder. Beyond "no crash" it checks what the loader promises: a
// failure says which file and why, a success holds exactly the frames its
// header announced, all of them within full scale.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace {

using namespace boxer;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "audio_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

void CheckClip(const AudioClip& clip) {
  if (clip.loadState() != AudioDataLoadState::Loaded) Fail("loaded clip not in Loaded state", "");
  if (clip.channels() < 1 || clip.channels() > 2) Fail("channels out of range", clip.name());
  if (clip.frequency() < 1000 || clip.frequency() > 384000) Fail("rate out of range", clip.name());
  if (clip.samples() <= 0) Fail("a loaded clip without frames", clip.name());
  if (clip.data().size() != size_t(clip.samples()) * size_t(clip.channels()))
    Fail("sample count differs from the header's length", clip.name());
  for (float s : clip.data())
    if (!(s >= -1.0f && s <= 1.0f)) Fail("a sample outside -1..1", clip.name());
}

void CheckFailure(const LoadError& e, const std::string& name) {
  if (e.message.empty()) Fail("a failure without a reason", name);
  if (e.file != name) Fail("a failure that does not name its file", e.ToString());
}

void Load(const std::vector<uint8_t>& bytes) {
  const std::string name = "fuzz/input.snd";
  LoadResult<AudioClip> now = AudioClip::LoadFromMemory(name, bytes, true);
  if (now) {
    CheckClip(*now.value);
  } else {
    CheckFailure(now.error, name);
  }
  // Deferred: only the header is checked now; decoding later must agree with
  // the preloaded result. Ogg decoding is the same call either way and costs
  // most of the run, so only WAV goes through both.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return;
  LoadResult<AudioClip> later = AudioClip::LoadFromMemory(name, bytes, false);
  if (!later) {
    CheckFailure(later.error, name);
    if (now) Fail("a header rejected only when loading deferred", later.error.ToString());
    return;
  }
  bool decoded = later.value->LoadAudioData();
  if (decoded != bool(now))
    Fail("deferred and preloaded decoding disagree", later.value->loadError().ToString());
  if (decoded) {
    CheckClip(*later.value);
    if (std::memcmp(later.value->data().data(), now.value->data().data(),
                    now.value->data().size() * sizeof(float)) != 0)
      Fail("deferred and preloaded samples differ", name);
  } else {
    CheckFailure(later.value->loadError(), name);
  }
}

uint32_t OggCrc(const uint8_t* page, size_t size) {
  static uint32_t table[256];
  if (table[1] == 0) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      table[i] = r;
    }
  }
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ page[i]) & 0xff];
  return crc;
}

// Rewrites the checksum of every whole page; false when nothing was changed.
bool FixOggChecksums(std::vector<uint8_t>& b) {
  bool changed = false;
  size_t at = 0;
  while (b.size() - at >= 27 && std::memcmp(&b[at], "OggS", 4) == 0) {
    size_t end = at + 27 + b[at + 26];
    if (end > b.size()) break;
    for (size_t i = 0; i < b[at + 26]; ++i) end += b[at + 27 + i];
    if (end > b.size()) break;
    uint8_t stored[4];
    std::memcpy(stored, &b[at + 22], 4);
    std::memset(&b[at + 22], 0, 4);
    uint32_t crc = OggCrc(&b[at], end - at);
    for (int i = 0; i < 4; ++i) b[at + 22 + i] = uint8_t(crc >> (8 * i));
    changed |= std::memcmp(stored, &b[at + 22], 4) != 0;
    at = end;
  }
  return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  Load(bytes);
  if (size >= 4 && std::memcmp(data, "OggS", 4) == 0 && FixOggChecksums(bytes)) Load(bytes);
  return 0;
}

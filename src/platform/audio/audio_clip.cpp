/*
 * Builds clips from raw samples or from encoded WAV and Ogg bytes, and decodes the latter at most
 * once. LoadFromMemory picks the format by the first four bytes, reads the header for channels,
 * rate and length, and keeps the encoded bytes; LoadAudioData turns them into samples_ and drops
 * them. state_ records the outcome, and Loaded and Failed are both final.
 */
#include "platform/audio/audio_clip.h"
#include "platform/core/file_read.h"

#include <cstring>

#include "platform/audio/ogg_reader.h"
#include "platform/audio/wav_reader.h"

namespace boxer {
namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> interleaved) {
  if (channels < 1 || channels > 2 || frequency < kMinRate || frequency > kMaxRate) return nullptr;
  // Every frame needs a sample per channel, so 5 floats in 2 channels are refused.
  if (interleaved.empty() || interleaved.size() % size_t(channels) != 0) return nullptr;
  // frames_ is an int, so longer data would not fit the cast below.
  if (interleaved.size() / size_t(channels) > size_t(INT32_MAX)) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->frames_ = int(interleaved.size() / size_t(channels));
  clip->samples_ = std::move(interleaved);
  // Already Loaded, so LoadAudioData returns before it looks at the empty encoded_.
  clip->state_ = AudioDataLoadState::Loaded;
  return clip;
}

LoadResult<AudioClip> AudioClip::Load(const std::string& path, bool preload) {
  std::string text;
  if (std::optional<LoadError> fault = ReadWholeFile(path, FileLimits::kSound, text, "sound"))
    return *fault;
  return LoadFromMemory(path, std::vector<uint8_t>(text.begin(), text.end()), preload);
}

LoadResult<AudioClip> AudioClip::LoadFromMemory(std::string name, std::vector<uint8_t> bytes,
                                                bool preload) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = name;
  clip->preload_ = preload;
  auto named = [&](LoadError fault) {
    fault.file = name;
    return fault;
  };
  if (StartsWith(bytes, "RIFF")) {
    WavInfo info;
    if (std::optional<LoadError> fault = ParseWav(bytes, info)) return named(*fault);
    clip->channels_ = info.channels;
    clip->frequency_ = info.frequency;
    clip->frames_ = int(info.frames);
  } else if (StartsWith(bytes, "OggS")) {
    OggInfo info;
    if (std::optional<LoadError> fault = ProbeOgg(bytes, info)) return named(*fault);
    clip->channels_ = info.channels;
    clip->frequency_ = info.frequency;
    clip->frames_ = int(info.frames);
    clip->isOgg_ = true;
  } else if (bytes.size() < 4) {
    // Too short for either magic, which StartsWith has already turned down without reading past
    // the end.
    return LoadError::OfFile(
        name, "file is " + std::to_string(bytes.size()) + " bytes, too short to be a sound file");
  } else {
    return LoadError::OfFile(name, "not a WAV (RIFF) or Ogg file");
  }
  clip->encoded_ = std::move(bytes);
  if (preload && !clip->LoadAudioData()) return clip->loadError_;
  return clip;
}

bool AudioClip::LoadAudioData() {
  if (state_ == AudioDataLoadState::Loaded) return true;
  // The encoded bytes are gone after a failure, so there is nothing to retry with.
  if (state_ == AudioDataLoadState::Failed) return false;
  state_ = AudioDataLoadState::Loading;
  std::optional<LoadError> fault;
  if (isOgg_) {
    OggInfo info{channels_, frequency_, size_t(frames_)};
    fault = DecodeOgg(encoded_, info, samples_);
  } else {
    // The first WavInfo was not kept, so the header is parsed again to find what DecodeWav needs.
    WavInfo info;
    fault = ParseWav(encoded_, info);
    if (!fault) samples_ = DecodeWav(encoded_, info);
  }
  encoded_.clear();
  encoded_.shrink_to_fit();
  if (fault) {
    // Drops partly decoded samples so data() stays empty for a failed clip.
    samples_.clear();
    loadError_ = std::move(*fault);
    loadError_.file = name_;
    state_ = AudioDataLoadState::Failed;
    return false;
  }
  state_ = AudioDataLoadState::Loaded;
  return true;
}

}  // namespace boxer

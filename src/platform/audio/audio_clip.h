#pragma once
/// Decoded sound data. A clip is immutable once its samples are loaded, so it
/// is shared (std::shared_ptr<const AudioClip>) between sources and the mixer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/core/load_error.h"

namespace boxer {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

/// Loaded as an asset from .wav and .ogg files under content/.
class AudioClip : public Asset {
 public:
  /// Makes a loaded clip from interleaved samples (channels 1 or 2, frequency in Hz).
  /// Returns null when the layout is invalid (no channels, rate out of range, ragged data).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                std::vector<float> interleaved);

  /// Reads and checks a WAV or Ogg Vorbis file (chosen by its first bytes). With
  /// preload the samples are decoded now and any fault is reported here; without it
  /// only the header is checked and LoadAudioData decodes later. The fault names
  /// path, the part of the file and the problem.
  static LoadResult<AudioClip> Load(const std::string& path, bool preload = true);

  /// Like Load, from bytes already in memory; name is the fault's file.
  static LoadResult<AudioClip> LoadFromMemory(std::string name, std::vector<uint8_t> bytes,
                                              bool preload = true);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  /// Sample rate in Hz.
  int frequency() const { return frequency_; }
  /// Length in sample frames (one frame holds a sample per channel).
  int samples() const { return frames_; }
  /// Length in seconds.
  float length() const { return frequency_ > 0 ? float(frames_) / float(frequency_) : 0.0f; }

  bool preloadAudioData() const { return preload_; }
  AudioDataLoadState loadState() const { return state_; }
  /// Why decoding failed, naming the clip's file; empty unless loadState() is Failed.
  const LoadError& loadError() const { return loadError_; }

  /// Decodes the samples if not done yet (main thread). True when they are loaded;
  /// on failure the state becomes Failed, loadError() says why and the clip stays silent.
  bool LoadAudioData();

  /// Interleaved samples, channels() per frame; empty until loaded.
  std::span<const float> data() const { return samples_; }

 private:
  AudioClip() = default;

  std::string name_;
  int channels_ = 0;
  int frequency_ = 0;
  int frames_ = 0;
  bool preload_ = true;
  AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
  LoadError loadError_;
  std::vector<uint8_t> encoded_;  // kept only until decoded
  bool isOgg_ = false;
  std::vector<float> samples_;
};

}  // namespace boxer

#pragma once
#include <span>
#include <vector>

#include "platform/audio/audio_device.h"

namespace boxer {

/// Renders on request into a buffer the caller can inspect (tests, benchmarks,
/// tools). Nothing advances by itself: sound exists only when Render is called.
class OfflineAudioDevice final : public AudioDevice {
 public:
  explicit OfflineAudioDevice(int sampleRate = 48000) : rate_(sampleRate) {}

  int sampleRate() const override { return rate_; }
  bool Start(AudioRenderer& renderer, std::string& error) override;
  void Stop() override { renderer_ = nullptr; }
  bool runsOnOwnThread() const override { return false; }

  /// Mixes frames of stereo into the device's buffer and returns it (2 floats a
  /// frame, valid until the next call). Empty when the device is not started.
  std::span<const float> Render(int frames);
  /// Mixes into a caller's buffer of 2 × frames floats; false when not started.
  bool RenderInto(float* out, int frames);

 private:
  int rate_;
  AudioRenderer* renderer_ = nullptr;
  std::vector<float> buffer_;
};

}  // namespace boxer

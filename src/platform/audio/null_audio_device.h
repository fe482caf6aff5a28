#pragma once
#include <array>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_renderer.h"

namespace boxer {

/// Headless output: mixes in step with the frames the main thread advances and
/// discards the sound, so playback positions and voice ends behave as on a
/// real device, deterministically. A subclass may keep what is mixed (OnBlock).
class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(int sampleRate = 48000) : rate_(sampleRate) {}

  int sampleRate() const override { return rate_; }
  bool Start(AudioRenderer& renderer, std::string& error) override;
  void Stop() override { renderer_ = nullptr; }
  bool runsOnOwnThread() const override { return false; }
  /// Renders seconds of sound (fractions carry over to the next call) and drops it.
  void Advance(double seconds) override;

 protected:
  /// Each mixed block of frames of interleaved stereo, in order; dropped by default.
  virtual void OnBlock(const float* block, int frames) {
    (void)block;
    (void)frames;
  }

 private:
  int rate_;
  AudioRenderer* renderer_ = nullptr;
  double owed_ = 0;  // frames not yet rendered
  std::array<float, 2 * AudioRenderer::kBlockFrames> scratch_{};
};

}  // namespace boxer

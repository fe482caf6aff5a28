#pragma once
#include <cstdint>

#include "platform/audio/audio_device.h"

namespace boxer {

/// The sound card through SDL2: 48 kHz stereo float, pulled by SDL's audio thread.
class SdlAudioDevice final : public AudioDevice {
 public:
  /// bufferFrames: frames per callback (latency versus safety against underruns).
  explicit SdlAudioDevice(int bufferFrames = 512) : bufferFrames_(bufferFrames) {}
  ~SdlAudioDevice() override { Stop(); }

  int sampleRate() const override { return 48000; }
  /// Opens the default output; false with SDL's reason when there is none.
  bool Start(AudioRenderer& renderer, std::string& error) override;
  void Stop() override;
  bool runsOnOwnThread() const override { return true; }
  /// Pauses SDL's pulling: the audio thread then leaves the renderer alone.
  void SetPaused(bool paused) override;

 private:
  static void Callback(void* user, uint8_t* stream, int bytes);

  int bufferFrames_;
  uint32_t device_ = 0;
  bool subsystemUp_ = false;
  AudioRenderer* renderer_ = nullptr;
};

}  // namespace boxer

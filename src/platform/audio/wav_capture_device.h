#pragma once
#include <string>

#include "platform/audio/null_audio_device.h"
#include "platform/audio/wav_writer.h"

namespace boxer {

/// Headless output that keeps the sound: everything mixed in step with the frames
/// goes to a 16-bit stereo WAV file at the device's rate, so a simulated run can be
/// listened to and measured.
class WavCaptureDevice final : public NullAudioDevice {
 public:
  explicit WavCaptureDevice(int sampleRate = 48000) : NullAudioDevice(sampleRate) {}

  /// Creates the file; false with error naming it when it cannot be made.
  bool Open(const std::string& path, std::string& error) {
    return writer_.Open(path, 2, sampleRate(), error);
  }
  /// Completes the file (its header's sizes); false with error on any write fault.
  bool Finish(std::string& error) { return writer_.Finish(error); }
  /// Seconds of sound captured so far.
  double seconds() const { return double(writer_.frames()) / sampleRate(); }

 protected:
  void OnBlock(const float* block, int frames) override {
    writer_.Write({block, size_t(frames) * 2});
  }

 private:
  WavWriter writer_;
};

}  // namespace boxer

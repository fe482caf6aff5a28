#pragma once
/// The mixer that runs on the device thread: it applies the commands the main
/// thread queued, mixes every active voice into a stereo block and reports voice
/// positions back. It never blocks, never allocates and knows no game objects.
#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/audio_command.h"
#include "platform/audio/spsc_queue.h"
#include "platform/audio/voice_feedback.h"
#include "platform/audio/voice_mixer.h"

namespace boxer {

class AudioRenderer {
 public:
  static constexpr int kMaxVoices = 256;
  static constexpr int kMaxGroups = 64;
  /// Gain ramps span at most this many frames; Render splits longer requests.
  static constexpr int kBlockFrames = 256;
  using Queue = SpscQueue<AudioCommand, 4096>;

  /// sampleRate: output frames per second.
  explicit AudioRenderer(int sampleRate);

  int sampleRate() const { return sampleRate_; }

  /// Consumer side (device thread, or the main thread when no device thread exists):
  /// applies queued commands, then overwrites out with frames of interleaved stereo.
  void Render(float* out, int frames);
  /// Consumer side: applies queued commands without producing sound.
  void DrainCommands();

  /// Producer side (main thread): false when the queue is full.
  bool Submit(const AudioCommand& command) { return queue_.TryPush(command); }
  /// Number of commands applied so far; the main thread frees clip data on it.
  uint64_t consumed() const { return consumed_.load(std::memory_order_acquire); }
  /// The last state the mixer reported for a voice slot.
  VoiceReport Report(uint32_t voice) const { return feedback_[voice].Read(); }

 private:
  void Apply(const AudioCommand& c);
  void Publish(uint32_t voice, bool ended);

  int sampleRate_;
  Queue queue_;
  std::atomic<uint64_t> consumed_{0};
  std::array<VoiceState, kMaxVoices> voices_{};
  std::array<float, kMaxGroups> groupGain_{};
  std::array<VoiceFeedback, kMaxVoices> feedback_{};
};

}  // namespace boxer

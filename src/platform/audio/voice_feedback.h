#pragma once
/// What the mixer tells the main thread about one voice: the epoch of the last
/// play/seek/stop it applied, whether the voice ran out by itself, and its
/// position in whole clip frames; packed in one word so a read is never torn.
#include <atomic>
#include <cstdint>

namespace boxer {

struct VoiceReport {
  uint32_t epoch = 0;
  bool ended = false;
  uint32_t frame = 0;
};

class VoiceFeedback {
 public:
  static constexpr uint32_t kMaxFrame = 0x7fffffffu;

  /// Mixer side.
  void Publish(uint32_t epoch, bool ended, uint32_t frame) {
    uint64_t word =
        uint64_t(epoch) << 32 | (ended ? 1ull << 31 : 0) | (frame > kMaxFrame ? kMaxFrame : frame);
    word_.store(word, std::memory_order_release);
  }
  /// Main-thread side.
  VoiceReport Read() const {
    uint64_t w = word_.load(std::memory_order_acquire);
    return {uint32_t(w >> 32), (w >> 31 & 1) != 0, uint32_t(w) & kMaxFrame};
  }

 private:
  std::atomic<uint64_t> word_{0};
};

}  // namespace boxer

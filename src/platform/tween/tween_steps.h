#pragma once
/// The runner's tweens, one column per field: the update streams only the
/// columns it reads, and computes the values of a block of float tweens four at
/// a time before any setter runs. Vector, colour and shake tweens have rows
/// here too (their timing, curve, flags and target), with their values and
/// setter kept by their slot; they always take the runner's full step.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/object_id.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/float_setter.h"

namespace boxer {

/// Progress this close to the end counts as the end, so 60 steps of 1/60 s
/// finish a one-second tween on the 60th update despite float rounding.
inline constexpr float kTweenEndSlack = 1e-5f;

struct TweenSteps {
  // The runner's flag bits that the value pass reads: a tween is plainly
  // moving when its flags are kStarted, with or without kUnscaled.
  static constexpr uint8_t kUnscaled = 1, kStarted = 2;

  std::vector<double> startTime;   // clock of its time base when it starts moving
  std::vector<float> invDuration;  // 1 / duration; infinity for durations <= 0
  std::vector<float> from, to;     // of a float tween
  std::vector<EaseKind> ease;      // Unset is kept as OutQuad, which it means
  std::vector<uint8_t> flags;
  std::vector<ObjectId> target;
  std::vector<SetterKind> kind;  // of a float tween's setter (0 for the others)
  std::vector<SetterWord> wordA, wordB;
  std::vector<FloatCallFn> call;
  std::vector<uint32_t> slot;

  size_t size() const { return flags.size(); }
  /// Makes room for n tweens, so that many starts allocate nothing.
  void Reserve(size_t n);
  /// Appends a tween that waits for its first step (not started, default curve).
  void PushBack(ObjectId target, double startTime, float invDuration, float end, uint32_t slot,
                uint8_t flags, const FloatSetter& set);
  /// Drops the tweens whose flags have deadBit, keeping the others in order.
  void Compact(uint8_t deadBit);
  /// Writes the value of each tween begin .. end - 1 at the clocks (scaled,
  /// unscaled) to out[i - begin], or FloatSetterRun::Skip() for a tween that is
  /// not plainly moving: waiting, not started, dead, at its end or not a float's.
  void Values(size_t begin, size_t end, const double clocks[2], float* out) const;
  /// The curve for a stored kind (Unset becomes OutQuad).
  static EaseKind Stored(EaseKind kind) {
    return kind == EaseKind::Unset ? EaseKind::OutQuad : kind;
  }
  /// Bytes of all columns for one tween.
  static size_t BytesPerTween();
};

}  // namespace boxer

#pragma once
/// A keyed curve of one float over time: cubic Hermite segments between keys,
/// with the slopes the keys give, and a wrap mode for each side beyond the keys.
/// Content writes curves as records: {"keys": [{"time": 0, "value": 0,
/// "inTangent": 0, "outTangent": 1}, ...], "postWrapMode": "Loop"}.
#include <vector>

namespace boxer {

/// How a curve continues before its first key and after its last.
enum class WrapMode {
  Clamp = 0,     // holds the end key's value
  Loop = 1,      // repeats the keyed span
  PingPong = 2,  // repeats it forwards and backwards
};

/// One key: a value at a time, and the slopes (value per second) arriving and leaving.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

  /// A straight line from (t0, v0) to (t1, v1), clamped beyond.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// The same value from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);
  /// An S-shaped ease from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  /// The value at time t. An empty curve gives 0; one key gives its value.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Replaces the keys (sorted by time; keys sharing a time keep their order).
  void SetKeys(std::vector<Keyframe> keys);
  /// Inserts a key in time order; returns its index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  int length() const { return static_cast<int>(keys_.size()); }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace boxer

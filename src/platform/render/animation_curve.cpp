/*
 * Stores keys sorted by time and evaluates the curve between them. Evaluate first folds a time
 * outside the keys back into their span, then finds the surrounding pair by binary search and
 * blends it with Hermite. The search relies on the order that SetKeys and AddKey keep.
 */
#include "platform/render/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace boxer {

namespace {

// Brings t into [start, end] according to the wrap mode of the side it lies on.
float WrapTime(float t, float start, float end, WrapMode mode) {
  float span = end - start;
  // All keys share one time; fmod by a zero span would give NaN.
  if (span <= 0) return start;
  switch (mode) {
    case WrapMode::Clamp:
      return std::clamp(t, start, end);
    case WrapMode::Loop: {
      float u = std::fmod(t - start, span);
      // fmod keeps the sign of its input: for keys 0..2, t = -0.5 gives -0.5, which becomes 1.5.
      if (u < 0) u += span;
      return start + u;
    }
    case WrapMode::PingPong: {
      // One period runs there and back: for keys 0..2, t = 3 gives u = 3, which mirrors to 1.
      float u = std::fmod(t - start, 2 * span);
      if (u < 0) u += 2 * span;
      return start + (u <= span ? u : 2 * span - u);
    }
  }
  return std::clamp(t, start, end);
}

float Hermite(const Keyframe& a, const Keyframe& b, float t) {
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs 0..1, so dt rescales them.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(Keyframe key) {
  // Searching for the first later key puts a new key after those with the same time, matching the
  // stable sort in SetKeys.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_.front().value;
  const float start = keys_.front().time, end = keys_.back().time;
  if (t < start) t = WrapTime(t, start, end, preWrapMode);
  if (t > end) t = WrapTime(t, start, end, postWrapMode);
  if (!(t > start)) return keys_.front().value;  // also catches NaN
  if (t >= end) return keys_.back().value;
  // First key later than t; its predecessor starts the segment.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
  // Here start < t < end, so next is neither the first key nor past the last, and next - 1 is
  // valid.
  return Hermite(*(next - 1), *next, t);
}

}  // namespace boxer

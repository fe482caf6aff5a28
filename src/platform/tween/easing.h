/*
 * Maps a curve kind and a progress value to eased progress without keeping any state. Ease clamps
 * the input once and then picks a formula, so the helpers in easing_detail can count on t in [0,
 * 1]. The power, bounce and flash families share helpers, and their variants are made by
 * mirroring, halving or warping the time passed in.
 */
#pragma once
/// The easing curves. Every curve maps t = 0 to 0 and t = 1 to 1; the elastic
/// and back curves overshoot between the ends. Inline, so the runner's update
/// loop can fold the common polynomial curves into its own code.
#include <cmath>

#include "platform/tween/ease_kind.h"

namespace boxer {

namespace easing_detail {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// With 10 * t inside the sine, one swing takes 0.3 of the duration; the in-out version below, with
// 20 * t, takes 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

inline float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
inline float InPow(float t, int n) {
  return Pow(t, n);
}
inline float OutPow(float t, int n) {
  return 1 - Pow(1 - t, n);
}
inline float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

// Four parabolas that meet at 1, since n equals d * d: the first reaches 1 at t = 1 / 2.75, and
// the later ones dip to 0.75, 0.9375 and 0.984375. Changing one constant alone opens a jump
// between the pieces.
inline float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Three strokes: 0 at t = 0, 1 at 1/3, 0 at 2/3, 1 at 1.
inline float Flash(float t) {
  return (1 - std::cos(3 * kPi * t)) / 2;
}

}  // namespace easing_detail

/// Eased progress for t in [0, 1] (t outside is clamped). Unset is OutQuad;
/// an out-of-range kind is treated as Linear.
[[gnu::always_inline]] inline float Ease(EaseKind kind, float t) {
  using namespace easing_detail;
  // Also keeps the circular curves real: t = 1.2 would give them the square root of a negative
  // number.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (kind) {
    case EaseKind::Linear:
      return t;
    case EaseKind::InSine:
      return 1 - std::cos(t * kPi / 2);
    case EaseKind::OutSine:
      return std::sin(t * kPi / 2);
    case EaseKind::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case EaseKind::InQuad:
      return InPow(t, 2);
    case EaseKind::Unset:
    case EaseKind::OutQuad:
      return OutPow(t, 2);
    case EaseKind::InOutQuad:
      return InOutPow(t, 2);
    case EaseKind::InCubic:
      return InPow(t, 3);
    case EaseKind::OutCubic:
      return OutPow(t, 3);
    case EaseKind::InOutCubic:
      return InOutPow(t, 3);
    case EaseKind::InQuart:
      return InPow(t, 4);
    case EaseKind::OutQuart:
      return OutPow(t, 4);
    case EaseKind::InOutQuart:
      return InOutPow(t, 4);
    case EaseKind::InQuint:
      return InPow(t, 5);
    case EaseKind::OutQuint:
      return OutPow(t, 5);
    case EaseKind::InOutQuint:
      return InOutPow(t, 5);
    case EaseKind::InExpo:
      // The formula alone gives 2^-10, about 0.001, at t = 0, so the end is set exactly; the other
      // exponential and elastic cases do the same.
      return t == 0 ? 0 : std::exp2(10 * t - 10);
    case EaseKind::OutExpo:
      return t == 1 ? 1 : 1 - std::exp2(-10 * t);
    case EaseKind::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case EaseKind::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case EaseKind::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseKind::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case EaseKind::InElastic:
      if (t == 0 || t == 1) return t;
      // The 10.75 shift puts the sine at -1 when t = 1, so the growing swing arrives at exactly 1.
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case EaseKind::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    case EaseKind::InOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5f
                 ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                 : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    case EaseKind::InBack:
      // Dips below zero first, to about -0.1 near t = 0.42, before rising to 1.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case EaseKind::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case EaseKind::InOutBack:
      return t < 0.5f
                 ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                 : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) /
                       2;
    case EaseKind::InBounce:
      // An in curve is the out curve turned round in both time and value.
      return 1 - OutBounce(1 - t);
    case EaseKind::OutBounce:
      return OutBounce(t);
    case EaseKind::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case EaseKind::Flash:
      return Flash(t);
    case EaseKind::InFlash:
      // Warping the time moves the strokes but not their heights: the first peak comes where t * t
      // = 1/3, at about t = 0.577.
      return Flash(InPow(t, 2));
    case EaseKind::OutFlash:
      return Flash(OutPow(t, 2));
    case EaseKind::InOutFlash:
      return Flash(InOutPow(t, 2));
  }
  // Reached only by values outside the enum, which get the clamped t.
  return t;
}

}  // namespace boxer

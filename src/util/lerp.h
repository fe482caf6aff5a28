#pragma once
/// Frame-by-frame interpolation driven by the scaled frame time. The timed forms
/// advance the caller's timer by the frame time on every call and ease by
/// timer / time; the speed forms move a fraction speed × Δt of the remaining way.
#include <cstdint>

#include "platform/math/vector2.h"

namespace boxer {

struct Lerp {
  /// timer += Δt; a + (b − a) × clamp(timer / time, 0, 1). time is only read.
  static float LerpLinear(float a, float b, float& timer, float& time);
  static Vector2 LerpLinear(Vector2 a, Vector2 b, float& timer, float& time);
  /// As LerpLinear, eased by sin(t × π / 2): fast start, slow end.
  static float LerpSin(float a, float b, float& timer, float& time);
  static Vector2 LerpSin(Vector2 a, Vector2 b, float& timer, float& time);
  /// (b − a) × speed × Δt + a.
  static float LerpDis(float a, float b, float speed);
  /// a plus the step (Δt × speed) × (b − a) truncated toward zero.
  static int64_t LerpDis(int64_t a, int64_t b, float speed);
  static Vector2 LerpDis(Vector2 a, Vector2 b, float speed);
  /// Degrees: moves along the shorter way round, the difference taken in (−180, 180].
  static float LerpDisAngle(float a, float b, float speed);
  /// As LerpLinear, eased by t³ × (t × (6t − 15) + 10).
  static Vector2 LerpSmootherstep(Vector2 a, Vector2 b, float& timer, float& time);
};

}  // namespace boxer

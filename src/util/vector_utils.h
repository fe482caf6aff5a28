#pragma once
/// 2D vectors as angle and length, and 2D vectors read as numeric ranges (x to y).
#include "platform/math/vector2.h"

namespace boxer {

struct VectorUtils {
  /// atan2(v.y, v.x), radians in [−π, π].
  static float GetRad(const Vector2& v);
  /// GetRad in degrees.
  static float GetDeg(const Vector2& v);
  /// Rebuilds v from its angle with its length clamped to [0, mag].
  static void ClampMag(Vector2& v, float mag);
  /// Keeps v's angle, sets its length; the zero vector becomes (mag, 0).
  static void SetMag(Vector2& v, float mag);
  /// A uniform draw in [v.x, v.y], both ends included (the engine's random source).
  static float Random(const Vector2& v);
  /// (value − v.x) / (v.y − v.x), unclamped; equal ends divide by zero.
  static float PercentOf(const Vector2& v, float value);
  /// v.x + (v.y − v.x) × percent, unclamped.
  static float PercentBy(const Vector2& v, float percent);
  /// Keeps v's length, sets its angle in radians.
  static void SetRad(Vector2& v, float rad);
  /// Keeps v's length, sets its angle in degrees.
  static void SetDeg(Vector2& v, float deg);
  /// v = (cos rad × mag, sin rad × mag).
  static void SetRadMag(Vector2& v, float rad, float mag);
};

}  // namespace boxer

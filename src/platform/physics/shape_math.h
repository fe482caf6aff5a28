#pragma once
/// Small geometry helpers shared by the colliders' overlap tests.
#include <algorithm>
#include <cmath>

#include "platform/math/vector3.h"

namespace boxer::shape_math {

inline Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
inline float MaxComponent(Vector3 v) {
  return std::max(v.x, std::max(v.y, v.z));
}
/// Squared distance from p to the segment a..b.
inline float SqrDistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).SqrMagnitude();
}

}  // namespace boxer::shape_math

/*
 * Converts 2D vectors between components and angle plus length, and treats x and y as the ends of
 * a range. The degree forms and ClampMag go through the radian and SetMag code, and each setter
 * overwrites its vector in place.
 */
#include "util/vector_utils.h"

#include <cmath>

#include "platform/core/random_source.h"
#include "platform/math/mathf.h"

namespace boxer {

float VectorUtils::GetRad(const Vector2& v) {
  return std::atan2(v.y, v.x);
}

float VectorUtils::GetDeg(const Vector2& v) {
  return GetRad(v) * 57.29578f;
}

void VectorUtils::ClampMag(Vector2& v, float mag) {
  SetMag(v, Mathf::Clamp(std::sqrt(v.x * v.x + v.y * v.y), 0.0f, mag));
}

void VectorUtils::SetMag(Vector2& v, float mag) {
  float theta = GetRad(v);
  v = Vector2(std::cos(theta) * mag, std::sin(theta) * mag);
}

float VectorUtils::Random(const Vector2& v) {
  return boxer::Random::Range(v.x, v.y);
}

float VectorUtils::PercentOf(const Vector2& v, float value) {
  // With v = (10, 20), 15 gives 0.5 and 25 gives 1.5; PercentBy maps them back.
  return (value - v.x) / (v.y - v.x);
}

float VectorUtils::PercentBy(const Vector2& v, float percent) {
  return v.x + (v.y - v.x) * percent;
}

void VectorUtils::SetRad(Vector2& v, float rad) {
  // Taken before v is overwritten; a zero vector stays zero at whatever finite angle.
  float m = std::sqrt(v.x * v.x + v.y * v.y);
  v = Vector2(m * std::cos(rad), m * std::sin(rad));
}

void VectorUtils::SetDeg(Vector2& v, float deg) {
  SetRad(v, deg * 0.017453292f);
}

void VectorUtils::SetRadMag(Vector2& v, float rad, float mag) {
  v = Vector2(std::cos(rad) * mag, std::sin(rad) * mag);
}

}  // namespace boxer

/*
 * Turns a source's place relative to the listener into a gain per ear: distance sets the common
 * level, direction the balance, and the blend scales both.
 */
#include "platform/audio/spatial.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace boxer {

StereoGain SpatialGains(Vector3 position, float spatialBlend, const ListenerPose& listener,
                        float minDistance, float maxDistance) {
  float blend = Mathf::Clamp01(spatialBlend);
  if (!listener.present || blend <= 0.0f) return {};
  minDistance = std::max(minDistance, 1e-3f);
  // Keeps the bounds in order, as std::clamp requires.
  maxDistance = std::max(maxDistance, minDistance);
  Vector3 offset = position - listener.position;
  float distance = offset.Magnitude();
  float clamped = std::clamp(distance, minDistance, maxDistance);
  float attenuation = minDistance / clamped;
  // At distance 4 with minDistance 1, attenuation is 0.25; blend 0.5 gives gain 0.625.
  float gain = Mathf::LerpUnclamped(1.0f, attenuation, blend);

  float pan = 0.0f;
  if (distance > 1e-5f) pan = Vector3::Dot(offset / distance, listener.right) * blend;
  pan = std::clamp(pan, -1.0f, 1.0f);
  // Constant-power angle, scaled so the centre is unity in both ears.
  float angle = (pan + 1.0f) * (Mathf::PI / 4.0f);
  constexpr float kSqrt2 = 1.41421356f;
  // With pan 1 the angle is a right angle: left falls to about 0, right is capped from 1.41 to 1.
  float left = std::min(1.0f, std::cos(angle) * kSqrt2);
  float right = std::min(1.0f, std::sin(angle) * kSqrt2);
  return {std::max(0.0f, left) * gain, std::max(0.0f, right) * gain};
}

}  // namespace boxer

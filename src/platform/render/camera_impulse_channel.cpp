/*
 * Stores each shake as posted and computes the displacement from the given time alone, so sampling
 * changes nothing and can be repeated.
 */
#include "platform/render/camera_impulse_channel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace boxer {

void CameraImpulseChannel::Post(const CameraImpulse& impulse) {
  active_.push_back(impulse);
  ++total_;
}

Vector3 CameraImpulseChannel::Displacement(double time) const {
  Vector3 sum;
  for (const CameraImpulse& i : active_) {
    float t = static_cast<float>(time - i.startTime);
    if (t < 0 || t >= i.duration || i.duration <= 0) continue;
    // Linear decay keeps the shake's end exact; the sine starts at rest.
    float envelope = 1 - t / i.duration;
    // With amplitude 1, frequency 10 and duration 0.2, t = 0.025 gives envelope 0.875 and wave 1,
    // hence 0.875 units.
    float wave = std::sin(2 * Mathf::PI * i.frequency * t);
    sum += i.direction * (i.amplitude * envelope * wave);
  }
  return sum;
}

void CameraImpulseChannel::OnLateUpdate() {
  const double now = Time::time();
  std::erase_if(active_, [now](const CameraImpulse& i) { return now - i.startTime >= i.duration; });
}

}  // namespace boxer

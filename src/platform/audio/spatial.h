#pragma once
/// Positional sound: how loud a source is in each ear for a listener.
#include "platform/math/vector3.h"

namespace boxer {

/// Where the listener is and which way its right ear points (unit length).
struct ListenerPose {
  Vector3 position;
  Vector3 right = Vector3::right();
  bool present = false;  // no listener: positional sources are heard as flat ones
};

struct StereoGain {
  float left = 1;
  float right = 1;
};

/// Ear gains for a source at position with spatialBlend (0 flat .. 1 positional).
/// Distance attenuation is logarithmic (minDistance / distance) between minDistance and
/// maxDistance (metres) and holds beyond; panning keeps the near ear at full level and
/// lowers the far one along a cosine law. Both gains are in 0..1.
StereoGain SpatialGains(Vector3 position, float spatialBlend, const ListenerPose& listener,
                        float minDistance = 1.0f, float maxDistance = 500.0f);

}  // namespace boxer

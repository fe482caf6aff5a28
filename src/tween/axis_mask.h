#pragma once
/// How the three-axis kinds (position, rotation, scale) combine a value with
/// what the object has: an axis whose mask is off keeps its current value, a
/// driven one takes the value, plus the origin when relative.
#include "platform/math/vector3.h"

namespace boxer {

struct AxisMask {
  bool x = true;
  bool y = true;
  bool z = true;
  bool relative = false;

  /// The combined value; origin is only read when relative.
  Vector3 Apply(Vector3 current, Vector3 v, Vector3 origin) const {
    return Vector3(Axis(x, current.x, v.x, origin.x), Axis(y, current.y, v.y, origin.y),
                   Axis(z, current.z, v.z, origin.z));
  }

 private:
  float Axis(bool on, float current, float value, float origin) const {
    return !on ? current : (relative ? value + origin : value);
  }
};

}  // namespace boxer

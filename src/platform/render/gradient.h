#pragma once
/// A colour ramp over 0..1: colour keys blended linearly, clamped at the ends.
/// Content: {"keys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}.
#include <vector>

#include "platform/math/color.h"

namespace boxer {

struct GradientKey {
  float time = 0;
  Color color;
};

struct Gradient {
  /// Keys in ascending time.
  std::vector<GradientKey> keys;

  /// The colour at t; white when there are no keys.
  Color Evaluate(float t) const;
};

}  // namespace boxer

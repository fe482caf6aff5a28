/*
 * Samples the colour ramp by walking the keys in order to the first one at or after t, then
 * blending from the key before it.
 */
#include "platform/render/gradient.h"

#include <cstddef>

namespace boxer {

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::white();
  // Negated so that a NaN t also takes the first key's colour.
  if (!(t > keys.front().time)) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const GradientKey& b = keys[i];
    if (t <= b.time) {
      const GradientKey& a = keys[i - 1];
      float span = b.time - a.time;
      return span > 0 ? Color::LerpUnclamped(a.color, b.color, (t - a.time) / span) : b.color;
    }
  }
  return keys.back().color;
}

}  // namespace boxer

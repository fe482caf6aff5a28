#pragma once
/// Integer arithmetic of the run's counts (strength, score) that stops at the
/// ends of the type instead of overflowing: content may give any strength.
#include <limits>

namespace boxer {

/// a + b, held at the int range's ends.
inline int SaturatingAdd(int a, int b) {
  int r = 0;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return r;
}

/// a × b, held at the int range's ends.
inline int SaturatingMul(int a, int b) {
  int r = 0;
  if (__builtin_mul_overflow(a, b, &r))
    return (a < 0) != (b < 0) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  return r;
}

}  // namespace boxer

#pragma once
/// A benchmark's figure line: name=value, the unit in the name, the goal beside it.
#include <cstdio>

namespace boxer::bench {

/// Prints `name=value` (two decimals) and, when there is a goal, ` goal=<goal>`.
inline void PrintFigure(const char* name, double value, const char* goal = nullptr) {
  if (goal)
    std::printf("%s=%.2f goal=%s\n", name, value, goal);
  else
    std::printf("%s=%.2f\n", name, value);
}

}  // namespace boxer::bench

#pragma once
/// A benchmark's figure line: name=value, the unit in the name, the goal beside it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace boxer::bench {

/// Prints `name=value` (two decimals) and, when there is a goal, ` goal=<goal>`.
inline void PrintFigure(const char* name, double value, const char* goal = nullptr) {
  if (goal)
    std::printf("%s=%.2f goal=%s\n", name, value, goal);
  else
    std::printf("%s=%.2f\n", name, value);
}

/// The middle of a set of runs (the mean of the two middle ones for an even count).
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// A figure of several runs: `name=<median>` with its goal, then `name_min=` and
/// `name_max=` (no goal: they show the spread).
inline void PrintRuns(const std::string& name, const std::vector<double>& runs,
                      const char* goal = nullptr) {
  PrintFigure(name.c_str(), Median(runs), goal);
  if (runs.empty()) return;
  PrintFigure((name + "_min").c_str(), *std::min_element(runs.begin(), runs.end()));
  PrintFigure((name + "_max").c_str(), *std::max_element(runs.begin(), runs.end()));
}

}  // namespace boxer::bench

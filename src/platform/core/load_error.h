#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace boxer {

/// What every loader returns on a fault: the file, the place in it and why.
/// Content files fill the JSON path too; binary files (sounds, fonts, images,
/// traces) leave line and path empty.
struct LoadError {
  std::string file;
  uint32_t line = 0;    // 1-based; 0 when the fault has no place (missing file)
  uint32_t column = 0;  // 1-based
  std::string path;     // JSON path of the value, e.g. objects[2].components[0].speed
  std::string message;

  /// "file:line:column: path: message" (place and path left out when unknown).
  std::string ToString() const;
};

/// Joins errors one per line.
std::string JoinErrors(const std::vector<LoadError>& errors);

}  // namespace boxer

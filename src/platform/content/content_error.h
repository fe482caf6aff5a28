#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace boxer {

/// One fault in a content file, at a place in it.
struct ContentError {
  std::string file;
  uint32_t line = 0;    // 1-based; 0 when the fault has no place (missing file)
  uint32_t column = 0;  // 1-based
  std::string path;     // JSON path of the value, e.g. objects[2].components[0].speed
  std::string message;

  /// "file:line:column: path: message" (place and path left out when unknown).
  std::string ToString() const;
};

/// Joins errors one per line.
std::string JoinErrors(const std::vector<ContentError>& errors);

}  // namespace boxer

#pragma once
#include <cstdint>
#include <string>
#include <utility>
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

  /// A fault of the file as a whole (missing, unreadable, too large): no place.
  static LoadError OfFile(std::string file, std::string message) {
    LoadError e;
    e.file = std::move(file);
    e.message = std::move(message);
    return e;
  }
};

/// Joins errors one per line.
std::string JoinErrors(const std::vector<LoadError>& errors);

}  // namespace boxer

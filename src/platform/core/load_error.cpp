/*
 * Formats load faults as text: ToString puts the file, line and column before what Detail gives,
 * and JoinErrors strings several together.
 */
#include "platform/core/load_error.h"

namespace boxer {

std::string LoadError::Detail() const {
  std::string s = path;
  // Tests whether an offset is present, not its value, so offset 0 is still printed.
  if (offset) s += (s.empty() ? "at offset " : " at offset ") + std::to_string(*offset);
  if (!s.empty()) s += ": ";
  return s + message;
}

std::string LoadError::ToString() const {
  std::string s = file;
  if (line) s += ":" + std::to_string(line);
  if (line && column) s += ":" + std::to_string(column);
  return s + ": " + Detail();
}

std::string JoinErrors(const std::vector<LoadError>& errors) {
  std::string s;
  for (const LoadError& e : errors) {
    if (!s.empty()) s += "\n";
    s += e.ToString();
  }
  return s;
}

}  // namespace boxer

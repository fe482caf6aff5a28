#include "platform/core/load_error.h"

namespace boxer {

std::string LoadError::ToString() const {
  std::string s = file;
  if (line) s += ":" + std::to_string(line) + ":" + std::to_string(column);
  s += ": ";
  if (!path.empty()) s += path + ": ";
  s += message;
  return s;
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

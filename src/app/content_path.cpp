/*
 * Resolves a path argument against the content folder and hands back the relative form the loaders
 * use, trying the argument as given before trying it under that folder.
 */
#include "app/content_path.h"

#include <filesystem>

namespace boxer {

bool ResolveContentPath(const std::string& contentDir, const std::string& arg,
                        std::string& relative, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path root = fs::weakly_canonical(contentDir, ec);
  fs::path candidate = fs::path(arg);
  if (!fs::exists(candidate, ec)) candidate = fs::path(contentDir) / arg;
  if (!fs::exists(candidate, ec)) {
    error = "no such file or folder: " + arg;
    return false;
  }
  fs::path full = fs::weakly_canonical(candidate, ec);
  fs::path rel = full.lexically_relative(root);
  // With root /c, /c/scenes/a.json gives scenes/a.json, while /d/a.json gives ../d/a.json and is
  // refused.
  if (rel.empty() || *rel.begin() == "..") {
    error = arg + " is not inside the content folder " + root.string();
    return false;
  }
  relative = rel == "." ? std::string() : rel.generic_string();
  return true;
}

}  // namespace boxer

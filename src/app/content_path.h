#pragma once
#include <string>

namespace boxer {

/// Turns a command-line path (content/scenes/x.json, scenes/x.json, or an
/// absolute path) into a path relative to contentDir. Fails, with a message
/// naming the path, when it does not exist or lies outside the content folder.
bool ResolveContentPath(const std::string& contentDir, const std::string& arg,
                        std::string& relative, std::string& error);

}  // namespace boxer

#pragma once
/// Writes content JSON back as people write it: two-space indents, one member
/// per line, and any value that fits in a 100-column line ([0, 1.5, 0],
/// {"ref": "hips"}) kept on one line.
/// Member order is kept, so a saved file differs from the original only where
/// a tool changed it.
#include <string>

#include <nlohmann/json.hpp>

namespace boxer {

/// The document as text, ending with a newline.
std::string WriteContentJson(const nlohmann::ordered_json& doc);

}  // namespace boxer

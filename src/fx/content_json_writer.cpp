#include "fx/content_json_writer.h"

#include <cstddef>

namespace boxer {

namespace {

// Lines up to this width keep a value on one line, as people write short ones.
constexpr size_t kLineWidth = 100;

void Inline(const nlohmann::ordered_json& v, std::string& out) {
  if (v.is_object()) {
    out += "{";
    size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
      out += (i ? ", " : "") + nlohmann::ordered_json(it.key()).dump() + ": ";
      Inline(it.value(), out);
    }
    out += "}";
  } else if (v.is_array()) {
    out += "[";
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      Inline(v[i], out);
    }
    out += "]";
  } else {
    out += v.dump();
  }
}

// Writes v whose first character lands at column `column`, at nesting `depth`.
void Write(const nlohmann::ordered_json& v, int depth, size_t column, std::string& out) {
  std::string flat;
  Inline(v, flat);
  // One line when it fits, with room for a trailing comma.
  if (!v.is_structured() || v.empty() || column + flat.size() + 1 <= kLineWidth) {
    out += flat;
    return;
  }
  const std::string pad(static_cast<size_t>(depth + 1) * 2, ' ');
  const std::string close(static_cast<size_t>(depth) * 2, ' ');
  out += v.is_object() ? "{\n" : "[\n";
  size_t i = 0;
  for (auto it = v.begin(); it != v.end(); ++it, ++i) {
    out += pad;
    std::string key = v.is_object() ? nlohmann::ordered_json(it.key()).dump() + ": " : "";
    out += key;
    Write(it.value(), depth + 1, pad.size() + key.size(), out);
    out += i + 1 < v.size() ? ",\n" : "\n";
  }
  out += close + (v.is_object() ? "}" : "]");
}

}  // namespace

std::string WriteContentJson(const nlohmann::ordered_json& doc) {
  std::string out;
  Write(doc, 0, 0, out);
  out += "\n";
  return out;
}

}  // namespace boxer

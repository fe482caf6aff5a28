/*
 * Converts the editors' values to JSON text and back. The value's kind decides which member is
 * read or written, so it must be set before either conversion. Both directions use the same
 * shapes: vectors and colours are arrays of numbers, and an enum travels as its name in a string.
 */
#include "platform/devtools/field_value.h"

#include <cmath>
#include <cstdio>

#include "platform/content/json_value.h"

namespace boxer {

namespace {

std::string Number(float v) {
  if (!std::isfinite(v)) v = 0;  // JSON has no NaN or infinity
  char buf[32];
  // Nine significant digits are enough to bring any float back exactly; 0.1f is written as
  // 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// The separator goes before every number but the first: 1, 0.5 and 0 give "[1, 0.5, 0]".
std::string Floats(const float* f, int n) {
  std::string s = "[";
  for (int k = 0; k < n; ++k) s += (k ? ", " : "") + Number(f[k]);
  return s + "]";
}

std::string Quoted(const std::string& text) {
  std::string s = "\"";
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // below; unsigned, they are copied through and UTF-8 stays intact.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      s += buf;
    } else {
      s += c;
    }
  }
  return s + "\"";
}

}  // namespace

// The match is exact, case included; a name not listed becomes Other, which ApplyEdit refuses.
FieldKind FieldKindOf(std::string_view t) {
  if (t == "bool") return FieldKind::Bool;
  if (t == "int") return FieldKind::Int;
  if (t == "float") return FieldKind::Float;
  if (t == "string") return FieldKind::String;
  if (t == "Vector2") return FieldKind::Vector2;
  if (t == "Vector3") return FieldKind::Vector3;
  if (t == "Color") return FieldKind::Color;
  if (t == "enum") return FieldKind::Enum;
  return FieldKind::Other;
}

std::string FieldValueJson(const FieldValue& v) {
  switch (v.kind) {
    case FieldKind::Bool:
      return v.b ? "true" : "false";
    case FieldKind::Int:
      return std::to_string(v.i);
    case FieldKind::Float:
      return Number(v.f[0]);
    case FieldKind::Vector2:
      return Floats(v.f, 2);
    case FieldKind::Vector3:
      return Floats(v.f, 3);
    case FieldKind::Color:
      return Floats(v.f, 4);
    case FieldKind::String:
    case FieldKind::Enum:
      return Quoted(v.text);
    case FieldKind::Other:
      break;
  }
  return "";
}

bool FieldValueFromJson(const JsonValue& json, FieldValue& value) {
  auto floats = [&](size_t n) {
    // A longer array is accepted and only its first n items are read.
    if (!json.isArray() || json.items().size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (!json.items()[i].isNumber()) return false;
      value.f[i] = static_cast<float>(json.items()[i].asNumber());
    }
    return true;
  };
  // The kind the caller set chooses the case, and JSON of another type is refused instead of
  // converted: the string "1" does not fill an Int.
  switch (value.kind) {
    case FieldKind::Bool:
      if (!json.isBool()) return false;
      value.b = json.asBool();
      return true;
    case FieldKind::Int:
      if (!json.isInt()) return false;
      value.i = static_cast<int>(json.asInt());
      return true;
    case FieldKind::Float:
      if (!json.isNumber()) return false;
      value.f[0] = static_cast<float>(json.asNumber());
      return true;
    case FieldKind::String:
    case FieldKind::Enum:
      if (!json.isString()) return false;
      value.text = json.asString();
      return true;
    case FieldKind::Vector2:
      return floats(2);
    case FieldKind::Vector3:
      return floats(3);
    case FieldKind::Color:
      return floats(4);
    case FieldKind::Other:
      return false;
  }
  return false;
}

}  // namespace boxer

#pragma once
/// One value as the inspector's editors hold it, for the field kinds they can
/// edit, and its JSON form: edits reach a component through the field's own
/// content reader, so they obey the same rules and limits as a content file.
#include <string>
#include <string_view>

namespace boxer {

enum class FieldKind { Bool, Int, Float, String, Vector2, Vector3, Color, Enum, Other };

/// The editor kind for a registered field's type name ("float", "Vector3",
/// "enum", ...); Other for kinds shown read-only (references, assets, lists).
FieldKind FieldKindOf(std::string_view typeName);

struct FieldValue {
  FieldKind kind = FieldKind::Other;
  bool b = false;
  int i = 0;
  /// Float, Vector2 (x, y), Vector3 (x, y, z) and Color (r, g, b, a in 0..1).
  float f[4] = {0, 0, 0, 1};
  /// String text, or an enum value's name.
  std::string text;
};

/// The value as JSON text the field's reader accepts ("" for Other).
std::string FieldValueJson(const FieldValue& value);

class JsonValue;
/// Fills value (whose kind is set) from the JSON a field's writer gave; false
/// when the JSON does not fit the kind, leaving value as it was.
bool FieldValueFromJson(const JsonValue& json, FieldValue& value);

}  // namespace boxer

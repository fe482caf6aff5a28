#pragma once
/// A parsed JSON document that remembers where every value starts, so that
/// field and reference errors can name a line and a column, not only syntax errors.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/content_error.h"

namespace boxer {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Int, Float, String, Array, Object };

  Kind kind() const { return kind_; }
  uint32_t line() const { return line_; }
  uint32_t column() const { return column_; }

  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isInt() const { return kind_ == Kind::Int; }
  bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }

  bool asBool() const { return bool_; }
  int64_t asInt() const { return kind_ == Kind::Int ? int_ : static_cast<int64_t>(float_); }
  double asNumber() const { return kind_ == Kind::Int ? static_cast<double>(int_) : float_; }
  const std::string& asString() const { return string_; }
  const std::vector<JsonValue>& items() const { return items_; }
  const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }
  /// The member named key, or null (also for non-objects).
  const JsonValue* Find(std::string_view key) const;
  /// "an object", "a string", ... for messages.
  const char* KindName() const;

  /// Parses text. On a syntax error returns nullopt and fills error (file, line,
  /// column, message). Duplicate keys in an object are errors too.
  static std::optional<JsonValue> Parse(std::string_view text, const std::string& file,
                                        ContentError& error);

 private:
  friend class JsonBuilder;
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  int64_t int_ = 0;
  double float_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
  uint32_t line_ = 0, column_ = 0;
};

}  // namespace boxer

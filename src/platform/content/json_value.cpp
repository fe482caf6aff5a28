/*
 * Parses JSON into a tree of JsonValue in which each value knows its line and column.
 * JsonValue::Parse runs the nlohmann SAX parser over a CountingIterator, and JsonBuilder receives
 * the events, working out each token's start from the characters taken so far. Open containers
 * wait on a stack and move into their parent when they close; the last one left becomes the
 * result. The first fault stops the parse and fills the caller's error.
 */
#include "platform/content/json_value.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

namespace boxer {

// Scans in file order. The builder refuses duplicate keys, so the first match is the only one. The
// pointer leads into members_ and lives no longer than this value.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (auto& [k, v] : members_)
    if (k == key) return &v;
  return nullptr;
}

const char* JsonValue::KindName() const {
  switch (kind_) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a boolean";
    case Kind::Int:
      return "an integer";
    case Kind::Float:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}

namespace {

// Feeds the parser while counting how many characters it has taken, which is
// how each value's starting place is found (the parser itself does not say).
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;
  const char* p = nullptr;
  const char* base = nullptr;
  // Points to a counter outside the iterator, so the count survives when the parser copies or
  // moves its iterators.
  size_t* consumed = nullptr;
  reference operator*() const { return *p; }
  CountingIterator& operator++() {
    ++p;
    *consumed = static_cast<size_t>(p - base);
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator t = *this;
    ++*this;
    return t;
  }
  bool operator==(const CountingIterator& o) const { return p == o.p; }
  bool operator!=(const CountingIterator& o) const { return p != o.p; }
};

}  // namespace

// Stands outside the unnamed namespace because JsonValue names boxer::JsonBuilder as its friend,
// and the builder writes private fields.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  JsonBuilder(std::string_view text, const std::string& file, ContentError& error)
      : text_(text), file_(file), error_(error) {
    // Holds the offset at which each line begins: "a\nb" gives 0 and 2. It is sorted, as the
    // binary search in Place requires.
    lineStarts_.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') lineStarts_.push_back(i + 1);
  }

  size_t consumed = 0;
  std::optional<JsonValue> result;

  bool null() override {
    return Scalar(JsonValue::Kind::Null, [](JsonValue&) {});
  }
  bool boolean(bool v) override {
    return Scalar(JsonValue::Kind::Bool, [v](JsonValue& j) { j.bool_ = v; });
  }
  bool number_integer(number_integer_t v) override {
    return Scalar(JsonValue::Kind::Int, [v](JsonValue& j) { j.int_ = v; });
  }
  bool number_unsigned(number_unsigned_t v) override {
    // A value above INT64_MAX does not fit int_, so it is kept as a Float and may lose precision:
    // 9223372036854775808 takes this path, and one less stays an Int.
    if (v > static_cast<number_unsigned_t>(INT64_MAX))
      return Scalar(JsonValue::Kind::Float,
                    [v](JsonValue& j) { j.float_ = static_cast<double>(v); });
    return Scalar(JsonValue::Kind::Int, [v](JsonValue& j) { j.int_ = static_cast<int64_t>(v); });
  }
  bool number_float(number_float_t v, const string_t&) override {
    return Scalar(JsonValue::Kind::Float, [v](JsonValue& j) { j.float_ = v; });
  }
  bool string(string_t& v) override {
    // The parser lends its string buffer, so the text is moved out rather than copied. Capturing v
    // by reference is fine since Scalar runs the lambda before it returns.
    return Scalar(JsonValue::Kind::String, [&v](JsonValue& j) { j.string_ = std::move(v); });
  }
  bool binary(binary_t&) override { return Fail(consumed, "binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(JsonValue::Kind::Object); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(JsonValue::Kind::Array); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    // The start must be read before prevEnd_ moves, because TokenStart counts from the end of the
    // previous token. Scalar and Open keep the same order.
    size_t start = TokenStart();
    prevEnd_ = consumed;
    JsonValue& obj = stack_.back();
    for (auto& [name, v] : obj.members_)
      if (name == k) return Fail(start, "duplicate key \"" + k + "\"");
    keys_.back() = std::move(k);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    std::string what = ex.what();
    // Keep only the parser's own words ("syntax error while parsing value - ...").
    size_t colon = what.find("column ");
    if (colon != std::string::npos) colon = what.find(": ", colon);
    std::string msg = colon != std::string::npos ? what.substr(colon + 2) : what;
    // The parser counts characters from 1 and offsets here start at 0.
    return Fail(position > 0 ? position - 1 : 0, msg);
  }

 private:
  // Skips blanks and separators after the previous token. In {"a": 12} the key ends at offset 4,
  // the colon and the space are passed, and the value starts at 6.
  size_t TokenStart() const {
    size_t i = prevEnd_;
    while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\n' ||
                                text_[i] == '\r' || text_[i] == ',' || text_[i] == ':'))
      ++i;
    return i;
  }
  void Place(JsonValue& v, size_t offset) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    size_t line = static_cast<size_t>(it - lineStarts_.begin());
    v.line_ = static_cast<uint32_t>(line);
    v.column_ = static_cast<uint32_t>(offset - lineStarts_[line - 1] + 1);
  }
  template <class F>
  bool Scalar(JsonValue::Kind kind, F fill) {
    JsonValue v;
    v.kind_ = kind;
    Place(v, TokenStart());
    prevEnd_ = consumed;
    fill(v);
    return Add(std::move(v));
  }
  bool Open(JsonValue::Kind kind) {
    if (stack_.size() > 256) return Fail(TokenStart(), "nesting deeper than 256 levels");
    JsonValue v;
    v.kind_ = kind;
    Place(v, TokenStart());
    prevEnd_ = consumed;
    stack_.push_back(std::move(v));
    keys_.emplace_back();
    return true;
  }
  bool Close() {
    prevEnd_ = consumed;
    // The container leaves both stacks before Add runs, so that Add sees its parent on top and the
    // parent's waiting key in keys_.back().
    JsonValue v = std::move(stack_.back());
    stack_.pop_back();
    keys_.pop_back();
    return Add(std::move(v));
  }
  bool Add(JsonValue v) {
    if (stack_.empty()) {
      result = std::move(v);
      return true;
    }
    JsonValue& parent = stack_.back();
    if (parent.kind_ == JsonValue::Kind::Array)
      parent.items_.push_back(std::move(v));
    else
      parent.members_.emplace_back(std::move(keys_.back()), std::move(v));
    return true;
  }
  bool Fail(size_t offset, std::string message) {
    JsonValue at;
    Place(at, std::min(offset, text_.empty() ? 0 : text_.size() - 1));
    error_.file = file_;
    error_.line = at.line_;
    error_.column = at.column_;
    error_.message = std::move(message);
    failed_ = true;
    return false;
  }

  std::string_view text_;
  const std::string& file_;
  ContentError& error_;
  std::vector<size_t> lineStarts_;
  std::vector<JsonValue> stack_;
  // Runs parallel to stack_: one waiting key per open container, left empty for arrays.
  std::vector<std::string> keys_;
  size_t prevEnd_ = 0;
  bool failed_ = false;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, const std::string& file,
                                          ContentError& error) {
  JsonBuilder builder(text, file, error);
  CountingIterator first{text.data(), text.data(), &builder.consumed};
  CountingIterator last{text.data() + text.size(), text.data(), &builder.consumed};
  bool ok = false;
  try {
    // The last argument makes the parser refuse anything but blanks after the document, so ok can
    // be false even though result is set.
    ok = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                   true);
  } catch (const std::exception& e) {
    error.file = file;
    error.message = e.what();
    return std::nullopt;
  }
  if (!ok || !builder.result) {
    // An empty message means no fault was recorded, so the caller should pass a fresh error.
    if (error.message.empty()) {
      error.file = file;
      error.message = "not a JSON document";
    }
    return std::nullopt;
  }
  return std::move(builder.result);
}

}  // namespace boxer

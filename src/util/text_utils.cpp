#include "util/text_utils.h"

#include <charconv>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/services/localization.h"

namespace boxer {

namespace {

// The translation LocUpper upper-cases, its memory made before play.
std::string translated = TextUtils::Reserved(256);

// "0.0" of the shortest decimal form of v, the last digit rounded half away
// from zero, as the game's number patterns have always printed them.
std::string OneDecimal(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s(buf, res.ptr);
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t dot = s.find('.');
  std::string whole = dot == std::string::npos ? s : s.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
  frac.resize(std::max<size_t>(frac.size(), 2), '0');
  std::string digits = whole + frac.substr(0, 1);
  if (frac[1] >= '5') {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i];
  }
  std::string out = digits.substr(0, digits.size() - 1) + "." + digits.back();
  bool zero = out.find_first_not_of("0.") == std::string::npos;
  return (negative && !zero ? "-" : "") + out;
}

std::string Padded(int32_t v, int width) {
  std::string digits = std::to_string(std::abs(static_cast<int64_t>(v)));
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return (v < 0 ? "-" : "") + digits;
}

}  // namespace

std::string TextUtils::Loc(std::string_view term) {
  return Localization::Current().Translate(term);
}

std::string TextUtils::LocUpper(std::string_view term) {
  return Localization::Current().ToUpper(Loc(term));
}

void TextUtils::Loc(std::string_view term, std::string& out) {
  Localization::Current().Translate(term, out);
}

void TextUtils::LocUpper(std::string_view term, std::string& out) {
  Localization& loc = Localization::Current();
  loc.Translate(term, translated);
  loc.ToUpper(translated, out);
}

std::string TextUtils::Reserved(size_t capacity) {
  std::string s;
  s.reserve(capacity);
  return s;
}

std::string TextUtils::Parse(int64_t num) {
  const float f = static_cast<float>(num);
  if (num <= 999) return std::to_string(num);
  std::string abbreviated;
  if (num <= 999999)
    abbreviated = OneDecimal(f / 1000.0f) + "K";
  else if (num <= 999999999)
    abbreviated = OneDecimal(f / 1000000.0f) + "M";
  else if (num <= 999999999999)
    abbreviated = OneDecimal(f / 1000000000.0f) + "B";
  else if (num == INT64_MAX)
    return std::to_string(num);
  else
    abbreviated = OneDecimal(f / 1000000000000.0f) + "T";
  // The culture's decimal mark is the translation of "." ("," in French);
  // without an engine there is no language, and the invariant mark stands.
  std::string mark = Engine::HasCurrent() ? Loc(".") : ".";
  if (mark != ".") abbreviated.replace(abbreviated.find('.'), 1, mark);
  return abbreviated;
}

std::string TextUtils::SecToTime(int32_t sec) {
  return Padded(sec / 60, 1) + ":" + Padded(sec % 60, 2);
}

}  // namespace boxer

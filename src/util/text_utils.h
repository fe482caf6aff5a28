#pragma once
/// Localised strings, abbreviated large numbers and minute:second clocks.
/// Abbreviated numbers take the current language's decimal mark ("1.5K" in
/// English, "1,5K" in French): the translation of the term ".".
#include <cstdint>
#include <string>
#include <string_view>

namespace boxer {

struct TextUtils {
  /// The term in the current language (the term itself when the table lacks it).
  static std::string Loc(std::string_view term);
  /// Loc(term) in upper case under the current language's rules.
  static std::string LocUpper(std::string_view term);
  /// As above, written over out, whose memory is used again (see Localization).
  static void Loc(std::string_view term, std::string& out);
  static void LocUpper(std::string_view term, std::string& out);
  /// An empty string with room for capacity bytes: a buffer made ahead, at load.
  static std::string Reserved(size_t capacity);
  /// Up to 999 in plain digits, then one decimal with K, M, B or T ("1.5K",
  /// "1,5K" in French,
  /// "999999" gives "1000.0K"); the largest 64-bit value in plain digits.
  static std::string Parse(int64_t num);
  /// "m:ss" from seconds, without an hour field; negatives sign both fields ("-1:-01").
  static std::string SecToTime(int32_t sec);
};

}  // namespace boxer

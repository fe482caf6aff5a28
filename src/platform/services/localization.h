#pragma once
/// The localization service: translates terms into the current language from a
/// table per language, `<content>/loc/<Language>.json`:
///   {"rightToLeft": false, "terms": {"Play": "Play", "Level": "Level"}}
/// The current language comes from the setting `<content>/loc/settings.json`
/// ({"language": "French"}), default English, and can be changed at run time.
/// A term the table lacks translates to itself; a missing or broken table logs
/// one error naming the file and place, and then every term translates to itself.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/engine_system.h"

namespace boxer {

class Localization : public EngineSystem {
 public:
  /// The current engine's service (made on first use).
  static Localization& Current();

  /// The translation of term in the current language, fixed for left-to-right
  /// display when the language is written right to left (digit runs keep their
  /// order); the term itself when the table lacks it.
  std::string Translate(std::string_view term);
  /// text in upper case under the current language's rules.
  std::string ToUpper(std::string_view text);

  /// The current language; the setting's (or English) until changed.
  const std::string& language();
  /// Switches language; its table loads on the next translation.
  void SetLanguage(std::string language);
  /// Replaces the current language's table (tests, tools).
  void SetTable(std::unordered_map<std::string, std::string> terms, bool rightToLeft);

 private:
  void EnsureLoaded();
  std::string language_;
  bool settingRead_ = false;
  bool loaded_ = false;
  bool rightToLeft_ = false;
  std::unordered_map<std::string, std::string> terms_;
};

/// Reverses code points for left-to-right drawing, keeping runs of digits in order.
std::string FixRightToLeft(std::string_view utf8);

}  // namespace boxer

#pragma once
/// The localization service: translates terms into the current language from a
/// table per language, the data asset `<content>/loc/<Language>.json`:
///   {"type": "LocalizationTable", "rightToLeft": false, "terms": {"Play": "Play"}}
/// The current language comes from the setting `<content>/loc/settings.json`
/// ({"type": "LocalizationSettings", "language": "French"}), default English,
/// and can be changed at run time. A term the table lacks translates to itself;
/// a missing or broken table logs its faults (file, place, problem) once, and
/// then every term translates to itself.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/content/data_asset.h"
#include "platform/core/engine_system.h"
#include "platform/services/right_to_left.h"

namespace boxer {

class TypeRegistry;

/// One language's terms.
class LocalizationTable : public DataAsset {
 public:
  bool rightToLeft = false;
  std::map<std::string, std::string> terms;
};

/// Which language the game starts in.
class LocalizationSettings : public DataAsset {
 public:
  std::string language = "English";
  std::string OnLoaded() override;
};

/// Registers the two asset types (the service also does so on first use).
void RegisterLocalizationTypes(TypeRegistry& r);

class Localization : public EngineSystem {
 public:
  Localization();
  /// The current engine's service (made on first use).
  static Localization& Current();

  /// The translation of term in the current language, put in display order
  /// (FixRightToLeft) when the language is written right to left; the term itself when the table
  /// lacks it.
  std::string Translate(std::string_view term);
  /// text in upper case under the current language's rules.
  std::string ToUpper(std::string_view text);
  /// As above, written over out, whose memory is used again: nothing is
  /// allocated while it has room (a right-to-left translation still does).
  void Translate(std::string_view term, std::string& out);
  void ToUpper(std::string_view text, std::string& out);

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
  // Looked up by view, so that a term is found without making a string of it.
  struct TermHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, TermHash, std::equal_to<>> terms_;
};

}  // namespace boxer

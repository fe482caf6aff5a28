/*
 * Translates terms and upper-cases text for the current language, doing its loading on demand. The
 * first use of language() reads the setting, and the first translation loads that language's table
 * through EnsureLoaded. The flags settingRead_ and loaded_ record what has been tried, and
 * SetLanguage and SetTable set them to steer later loads.
 */
#include "platform/services/localization.h"

#include <locale.h>
#include <clocale>
#include <cwctype>
#include <filesystem>
#include <vector>

#include "platform/content/asset_cache.h"
#include "platform/content/reflect.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/utf8.h"

namespace boxer {

namespace {

// Loads a table or setting through the asset cache; on a fault logs every
// problem once (the cache remembers the failure) and returns null.
template <class T>
std::shared_ptr<T> LoadLoc(const std::string& path) {
  std::vector<ContentError> errors;
  std::shared_ptr<Asset> a = Engine::Current().System<AssetCache>().Load(path, errors);
  for (const ContentError& e : errors) Debug::LogError("localization: " + e.ToString());
  auto t = std::dynamic_pointer_cast<T>(a);
  // An asset of another type loads without errors, so the mismatch is logged separately.
  if (a && !t) Debug::LogError("localization: " + path + ": not a " + typeid(T).name());
  return t;
}

char32_t Upper(char32_t c) {
  // ASCII is settled without the locale: 'a' is 0x61 and becomes 0x41.
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  // Full case mapping comes from the C library's UTF-8 locale when it has one.
  static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8) return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8));
  // Without that locale only Latin-1 and basic Cyrillic letters change, whose capitals lie 32
  // lower: 0xE9 becomes 0xC9. 0xF7 is the division sign, not a letter.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F)) return c - 32;
  return c;
}

}  // namespace

Localization& Localization::Current() {
  return Engine::Current().System<Localization>();
}

std::string LocalizationSettings::OnLoaded() {
  return language.empty() ? "language: expected a language name" : std::string();
}

void RegisterLocalizationTypes(TypeRegistry& r) {
  RegisterAsset<LocalizationTable>(r, "LocalizationTable")
      .Field("rightToLeft", &LocalizationTable::rightToLeft)
      .Field("terms", &LocalizationTable::terms);
  RegisterAsset<LocalizationSettings>(r, "LocalizationSettings")
      .Field("language", &LocalizationSettings::language);
}

// The asset types must be known to the engine before a table or setting is loaded.
Localization::Localization() {
  RegisterLocalizationTypes(Engine::Current().types());
}

const std::string& Localization::language() {
  if (!settingRead_) {
    // Set before the attempt, so a missing or faulty file is not tried again at each call.
    settingRead_ = true;
    if (language_.empty()) language_ = "English";
    std::error_code ec;
    AssetCache& assets = Engine::Current().System<AssetCache>();
    if (std::filesystem::exists(assets.FullPath("loc/settings.json"), ec))
      if (auto settings = LoadLoc<LocalizationSettings>("loc/settings.json"))
        language_ = settings->language;
  }
  return language_;
}

void Localization::SetLanguage(std::string language) {
  // Keeps a later language() from replacing this choice with the setting's.
  settingRead_ = true;
  language_ = std::move(language);
  loaded_ = false;
}

void Localization::SetTable(std::unordered_map<std::string, std::string> terms, bool rightToLeft) {
  language();
  terms_.clear();
  terms_.insert(std::make_move_iterator(terms.begin()), std::make_move_iterator(terms.end()));
  rightToLeft_ = rightToLeft;
  // Keeps EnsureLoaded from replacing these terms; the next SetLanguage clears the flag, and they
  // are then dropped.
  loaded_ = true;
}

void Localization::EnsureLoaded() {
  if (loaded_) return;
  // Set even if loading then fails, so a missing table is logged once and not at every
  // translation.
  loaded_ = true;
  terms_.clear();
  rightToLeft_ = false;
  const std::string path = "loc/" + language() + ".json";
  std::error_code ec;
  if (!std::filesystem::exists(Engine::Current().System<AssetCache>().FullPath(path), ec)) {
    Debug::LogError("localization: " + path + ": no table for language \"" + language_ + "\"");
    return;
  }
  if (auto table = LoadLoc<LocalizationTable>(path)) {
    rightToLeft_ = table->rightToLeft;
    // Copied, not moved, as the asset cache may still share the table.
    terms_.insert(table->terms.begin(), table->terms.end());
  }
}

std::string Localization::Translate(std::string_view term) {
  std::string out;
  Translate(term, out);
  return out;
}

void Localization::Translate(std::string_view term, std::string& out) {
  EnsureLoaded();
  auto it = terms_.find(term);
  if (it == terms_.end())
    out.assign(term);
  else if (rightToLeft_)
    out = FixRightToLeft(it->second);
  else
    out.assign(it->second);
}

std::string Localization::ToUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ToUpper(text, out);
  return out;
}

void Localization::ToUpper(std::string_view text, std::string& out) {
  // The call to language() comes first, so the setting has been read by the time language_ is
  // compared directly.
  const bool turkic = language() == "Turkish" || language_ == "Azerbaijani";
  out.clear();
  for (size_t i = 0; i < text.size();) {
    // Next moves i past the whole character, which is why the loop has no step of its own.
    const char32_t c = utf8::Next(text, i);
    if (turkic && c == 'i')
      utf8::Encode(0x130, out);  // dotted capital I
    else
      utf8::Encode(Upper(c), out);
  }
}

}  // namespace boxer

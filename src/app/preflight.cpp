#include "app/preflight.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/content/asset_cache.h"
#include "platform/content/content_loader.h"
#include "platform/content/json_value.h"
#include "platform/core/engine.h"
#include "platform/services/localization.h"

namespace boxer {

std::vector<ContentError> Unique(const std::vector<ContentError>& faults) {
  std::set<std::string> seen;
  std::vector<ContentError> out;
  for (const ContentError& e : faults)
    if (seen.insert(e.ToString()).second) out.push_back(e);
  return out;
}

std::vector<ContentError> CheckLanguageTables() {
  namespace fs = std::filesystem;
  std::vector<ContentError> faults;
  AssetCache& assets = Engine::Current().System<AssetCache>();
  const fs::path dir = fs::path(Engine::Current().config().contentDir) / "loc";
  std::vector<ContentError> ignored;
  auto english =
      std::dynamic_pointer_cast<LocalizationTable>(assets.Load("loc/English.json", ignored));
  if (!english) return faults;  // its own faults are the file check's
  std::vector<std::string> tables;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && it->path().filename() != "English.json")
      tables.push_back("loc/" + it->path().filename().string());
  std::sort(tables.begin(), tables.end());
  for (const std::string& path : tables) {
    std::vector<ContentError> errors;
    auto table = std::dynamic_pointer_cast<LocalizationTable>(assets.Load(path, errors));
    if (!table) continue;  // not a table (the settings), or broken: the file check says so
    std::string missing;
    for (const auto& [term, text] : english->terms)
      if (!table->terms.count(term)) missing += (missing.empty() ? "\"" : ", \"") + term + "\"";
    if (missing.empty()) continue;
    // Placed at the table's "terms", which the file check has already parsed.
    std::string textOfFile;
    ContentError parseError;
    ContentError fault{path, 1, 1, "terms", "missing the terms " + missing + " that English has"};
    if (!assets.ReadContent(path, textOfFile))
      if (auto doc = JsonValue::Parse(textOfFile, path, parseError))
        if (const JsonValue* terms = doc->Find("terms")) {
          fault.line = terms->line();
          fault.column = terms->column();
        }
    faults.push_back(fault);
  }
  return faults;
}

std::vector<ContentError> CheckBeforeRun(const std::string& scene) {
  namespace fs = std::filesystem;
  std::vector<ContentError> faults = ContentLoader::CheckFile(scene);
  // Service singletons are made from resources by name while the game runs,
  // and the screens load their fonts by name, so a fault in one would
  // otherwise surface only in the middle of a run.
  std::vector<std::string> resources;
  const fs::path root = Engine::Current().config().contentDir;
  for (const char* folder : {"resources", "fonts"}) {
    std::error_code ec;
    for (fs::directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec))
      if (!it->is_directory() && ContentLoader::Checks(it->path().string()))
        resources.push_back(std::string(folder) + "/" + it->path().filename().string());
  }
  std::sort(resources.begin(), resources.end());
  for (const std::string& r : resources) {
    std::vector<ContentError> more = ContentLoader::CheckFile(r);
    faults.insert(faults.end(), more.begin(), more.end());
  }
  std::vector<ContentError> loc = CheckLanguageTables();
  faults.insert(faults.end(), loc.begin(), loc.end());
  return Unique(faults);
}

}  // namespace boxer

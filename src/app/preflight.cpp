#include "app/preflight.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/content/content_loader.h"
#include "platform/core/engine.h"

namespace boxer {

std::vector<ContentError> Unique(const std::vector<ContentError>& faults) {
  std::set<std::string> seen;
  std::vector<ContentError> out;
  for (const ContentError& e : faults)
    if (seen.insert(e.ToString()).second) out.push_back(e);
  return out;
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
  return Unique(faults);
}

}  // namespace boxer

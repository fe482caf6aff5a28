#pragma once
/// Loads assets and templates by path under the content folder, once each.
/// An engine-wide module: `Engine::Current().System<AssetCache>()`.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/content_error.h"
#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace boxer {

class GameObject;

class AssetCache : public EngineSystem {
 public:
  /// Makes an asset from the file at fullPath, or gives the fault with the part
  /// of the file and the problem (the cache names the file as content does).
  using Loader = std::function<LoadResult<Asset>(const std::string& fullPath)>;

  /// Registers the loader for a file extension (".wav") and the kind of file it
  /// reads ("sound"), which names the file where another file asks for it.
  /// JSON data assets need none.
  void RegisterLoader(std::string extension, std::string kind, Loader loader);
  /// True when a loader is registered for extension (".wav").
  bool HasLoader(const std::string& extension) const { return loaders_.count(extension) > 0; }
  /// A path's extension in lower case, with its dot (".wav"); empty when it has none.
  static std::string Extension(const std::string& path);

  /// The asset at path (relative to the content folder), loading it on first use.
  /// On failure returns null and appends the faults (the asset file's own, or
  /// one naming the missing file) to errors.
  std::shared_ptr<Asset> Load(const std::string& path, std::vector<ContentError>& errors);
  /// How a file that asks for the asset at path tells fault, a fault of that
  /// asset's own file: a loader's names the kind and the file ("sound
  /// \"audio/x.wav\": RIFF header: ..."), the cache's own (a missing file)
  /// already names it.
  std::string AsAsked(const std::string& path, const LoadError& fault) const;
  /// The root of the template (`{"object": {...}}` file) at path, kept in the
  /// engine's template store; empty on failure, with the faults in errors.
  Ref<GameObject> LoadTemplate(const std::string& path, std::vector<ContentError>& errors);

  /// Sets everything loaded so far aside and starts empty, so that the loads
  /// that follow read every file afresh (a reload after files changed).
  void SetAside();
  /// Keeps what was loaded since SetAside; the templates set aside are destroyed.
  void DropAside();
  /// Returns to what was set aside; what was loaded since is destroyed.
  void RestoreAside();

  /// Full filesystem path of a content path.
  std::string FullPath(const std::string& path) const;
  /// The filesystem path of a content path once it is known to stay inside
  /// the content folder, links followed; empty with error set otherwise.
  std::string Resolve(const std::string& path, std::string& error) const;
  /// Reads the content file at path (under the content folder) whole; the
  /// fault, naming path, when it leaves the folder, is no regular file, is
  /// too large or cannot be read.
  std::optional<LoadError> ReadContent(const std::string& path, std::string& out) const;
  /// True when something exists at the content path.
  bool Exists(const std::string& path) const;

 private:
  std::map<std::string, std::shared_ptr<Asset>> assets_;
  std::map<std::string, Ref<GameObject>> templates_;
  struct Failure {
    std::vector<ContentError> errors;
    // The kind of the loader that refused the file; empty for the cache's own faults.
    std::string refusedBy;
  };
  // Failures are kept per kind: a template file wrongly named as an asset must
  // not make the template itself fail later, nor the other way round.
  std::map<std::string, Failure> failedAssets_;
  std::map<std::string, std::vector<ContentError>> failedTemplates_;
  struct Kept {
    std::map<std::string, std::shared_ptr<Asset>> assets;
    std::map<std::string, Ref<GameObject>> templates;
    std::map<std::string, Failure> failedAssets;
    std::map<std::string, std::vector<ContentError>> failedTemplates;
  };
  Kept TakeLoaded();
  void PutLoaded(Kept loaded);
  static void DestroyTemplates(const Kept& loaded);
  Kept aside_;
  struct KindLoader {
    std::string kind;
    Loader load;
  };
  std::map<std::string, KindLoader> loaders_;
  // Enters path's load; false, with the cycle in errors, when path is already being loaded.
  bool EnterLoad(const std::string& path, std::vector<ContentError>& errors);
  std::vector<std::string> loading_;  // assets and templates being built, for cycle detection
};

}  // namespace boxer

#pragma once
/// `boxer play --watch`: reloads the running scene when a content file changes
/// on disk, so a designer can tune values while playing. The changed content
/// is loaded aside first (the scene, its templates and assets, read afresh);
/// only when all of it loads does it replace the running scene. Otherwise the
/// running scene stays, and the faults show over it until a save fixes them.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace boxer {

class GameObject;

class SceneWatcher : public EngineSystem {
 public:
  /// Watches every file of the engine's content folder; scene (under it) is the
  /// one at build index 0 that a change reloads.
  void Watch(const std::string& scene);
  void OnLateUpdate() override;
  /// Looks at the files now (the frame does it every 400 ms); true when they changed.
  bool LookNow();
  /// Reloads done so far, and changes refused because the content had faults.
  int reloads() const { return reloads_; }
  int refusals() const { return refusals_; }
  /// The faults shown over the scene; empty while the content loads.
  const std::string& shownError() const { return shownError_; }

 private:
  using Stamps = std::map<std::string, std::pair<std::filesystem::file_time_type, uintmax_t>>;
  Stamps Scan() const;
  void Reload();
  void Show(const std::string& error);

  std::string scene_;
  Stamps stamps_;
  std::chrono::steady_clock::time_point nextLook_{};
  int reloads_ = 0, refusals_ = 0;
  std::string shownError_;
  Ref<GameObject> overlay_;
};

}  // namespace boxer

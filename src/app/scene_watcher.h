#pragma once
/// `boxer play --watch`: reloads the running scene when its content file
/// changes on disk, so a designer can tune values while playing.
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/core/engine_system.h"

namespace boxer {

class SceneWatcher : public EngineSystem {
 public:
  /// Watches fullPath (a file on disk); the scene at build index 0 is reloaded
  /// when its modification time changes. A missing file is looked at again later.
  void Watch(const std::string& fullPath);
  void OnLateUpdate() override;
  /// Reloads done so far.
  int reloads() const { return reloads_; }

 private:
  std::filesystem::path path_;
  std::filesystem::file_time_type stamp_{};
  std::chrono::steady_clock::time_point nextLook_{};
  int reloads_ = 0;
};

}  // namespace boxer

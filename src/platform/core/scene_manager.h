#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace boxer {

/// Builds a scene's objects from its file. Installed by the content module;
/// returns an empty string on success, else the error text.
using SceneBuilder = std::function<std::string(Scene& scene, const std::string& path)>;

/// The build list of scene files, the active scene, the scene of objects that
/// survive loads, and the store of template objects.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void SetBuildList(std::vector<std::string> scenePaths) { buildList_ = std::move(scenePaths); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  void SetBuilder(SceneBuilder builder) { builder_ = std::move(builder); }

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  Scene& templates() { return *templates_; }
  Scene& staging() { return *staging_; }

  /// Replaces the active scene with build-list entry index at the end of this frame.
  /// An index outside the build list logs an error and does nothing.
  void LoadScene(int index);
  /// Loads the scene file now (start-up and tests). Returns the error text, or empty.
  std::string LoadSceneNow(int index);
  /// Loads a scene file not in the build list, now, as the active scene.
  std::string LoadScenePathNow(const std::string& path);
  bool loadPending() const { return pending_ >= 0; }
  /// Runs a pending load (end of frame).
  void ApplyPendingLoad();
  /// Unloads the active scene (its objects get OnDisable and OnDestroy) and clears it.
  void UnloadActive();

 private:
  std::string Load(const std::string& path, int buildIndex);
  std::vector<std::string> buildList_;
  SceneBuilder builder_;
  std::unique_ptr<Scene> active_, persistent_, templates_, staging_;
  int pending_ = -1;
};

namespace SceneManagement {
/// Shorthands over the current engine's scene manager.
void LoadScene(int index);
Scene& GetActiveScene();
}  // namespace SceneManagement

}  // namespace boxer

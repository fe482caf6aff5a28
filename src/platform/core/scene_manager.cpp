#include "platform/core/scene_manager.h"

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace boxer {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>(SceneKind::Level, "Untitled")),
      persistent_(std::make_unique<Scene>(SceneKind::Persistent, "DontDestroyOnLoad")),
      templates_(std::make_unique<Scene>(SceneKind::Templates, "Templates")),
      staging_(std::make_unique<Scene>(SceneKind::Staging, "Staging")) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(int index) {
  if (index < 0 || index >= static_cast<int>(buildList_.size())) {
    Debug::LogError("LoadScene: no scene at build index " + std::to_string(index));
    return;
  }
  pending_ = index;
}

void SceneManager::ApplyPendingLoad() {
  int index = pending_;
  pending_ = -1;
  if (index >= 0) LoadSceneNow(index);
}

std::string SceneManager::LoadSceneNow(int index) {
  if (index < 0 || index >= static_cast<int>(buildList_.size()))
    return "no scene at build index " + std::to_string(index);
  return Load(buildList_[index], index);
}

std::string SceneManager::LoadScenePathNow(const std::string& path) {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == path) return Load(path, static_cast<int>(i));
  return Load(path, -1);
}

void SceneManager::UnloadActive() {
  Engine& e = Engine::Current();
  // Index loops: a hook may make another module.
  for (size_t i = 0; i < e.systems().size(); ++i) e.systems()[i]->OnSceneUnloading(*active_);
  e.DestroyImmediate(active_->GetRootGameObjects());
}

std::string SceneManager::Load(const std::string& path, int buildIndex) {
  UnloadActive();
  // A new scene starts its fixed steps afresh, so a reloaded level steps exactly
  // as it did the first time, whenever in a step the reload came.
  Engine::Current().ResetFixedSteps();
  std::string name = std::filesystem::path(path).stem().string();
  active_ = std::make_unique<Scene>(SceneKind::Level, name, path, buildIndex);
  std::string error = builder_ ? builder_(*active_, path) : "no scene builder installed";
  if (!error.empty()) {
    Debug::LogError(error);
    return error;
  }
  // Objects switched off at load are not awake yet; their buffers are made now all the same.
  for (GameObject* root : active_->GetRootGameObjects()) PreallocateTree(*root);
  Engine& e = Engine::Current();
  for (size_t i = 0; i < e.systems().size(); ++i) e.systems()[i]->OnSceneLoaded(*active_);
  return {};
}

namespace SceneManagement {
void LoadScene(int index) {
  Engine::Current().scenes().LoadScene(index);
}
Scene& GetActiveScene() {
  return Engine::Current().scenes().activeScene();
}
}  // namespace SceneManagement

}  // namespace boxer

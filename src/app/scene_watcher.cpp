#include "app/scene_watcher.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace boxer {

namespace {

// Often enough to feel live, rarely enough to cost nothing.
constexpr auto kLookEvery = std::chrono::milliseconds(400);

}  // namespace

void SceneWatcher::Watch(const std::string& fullPath) {
  path_ = fullPath;
  std::error_code ec;
  stamp_ = std::filesystem::last_write_time(path_, ec);
}

void SceneWatcher::OnLateUpdate() {
  if (path_.empty()) return;
  auto now = std::chrono::steady_clock::now();
  if (now < nextLook_) return;
  nextLook_ = now + kLookEvery;
  std::error_code ec;
  auto stamp = std::filesystem::last_write_time(path_, ec);
  // A file being rewritten may be missing for a moment: keep the old stamp.
  if (ec || stamp == stamp_) return;
  stamp_ = stamp;
  ++reloads_;
  Debug::Log("scene file changed, reloading " + path_.generic_string());
  Engine::Current().scenes().LoadScene(0);
}

}  // namespace boxer

/*
 * Polls the content folder while a game runs and reloads the level when a file is added, removed
 * or altered. OnLateUpdate limits how often LookNow compares a fresh Scan with the stored stamps,
 * and a difference leads to Reload. Reload checks the new content first: a fault keeps the running
 * scene and puts the message on an overlay, a clean check hides the overlay and loads the scene.
 * Until Watch has named a scene, nothing is polled.
 */
#include "app/scene_watcher.h"

#include "app/preflight.h"
#include "platform/content/asset_cache.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/file_read.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace boxer {

namespace {

// Often enough to feel live, rarely enough to cost nothing.
constexpr auto kLookEvery = std::chrono::milliseconds(400);

}  // namespace

void SceneWatcher::Watch(const std::string& scene) {
  scene_ = scene;
  // The files as they stand now are the baseline, so only later changes cause a reload.
  stamps_ = Scan();
}

SceneWatcher::Stamps SceneWatcher::Scan() const {
  namespace fs = std::filesystem;
  Stamps stamps;
  std::error_code ec;
  fs::recursive_directory_iterator it(Engine::Current().config().contentDir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, which ends the walk: trouble with one file must not stop the scan of the
    // rest.
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    auto time = it->last_write_time(fileError);
    auto size = it->file_size(fileError);
    if (!fileError) stamps[it->path().string()] = {time, size};
  }
  return stamps;
}

bool SceneWatcher::LookNow() {
  if (scene_.empty()) return false;
  Stamps now = Scan();
  if (now == stamps_) return false;
  // Stored before the reload, so a refused change is reported once and not tried again until the
  // files change again.
  stamps_ = std::move(now);
  Reload();
  return true;
}

void SceneWatcher::OnLateUpdate() {
  if (scene_.empty()) return;
  // Real time rather than game time, so the pace of the looks does not depend on the game's clock.
  auto now = std::chrono::steady_clock::now();
  if (now < nextLook_) return;
  nextLook_ = now + kLookEvery;
  LookNow();
}

void SceneWatcher::Reload() {
  AssetCache& cache = Engine::Current().System<AssetCache>();
  // The check must read the changed files, not cached assets. Both paths below have to settle what
  // was set aside: restored on a fault, dropped on success.
  cache.SetAside();
  std::vector<ContentError> faults = CheckBeforeRun(scene_);
  if (!faults.empty()) {
    cache.RestoreAside();
    ++refusals_;
    std::string text = JoinErrors(faults);
    Debug::LogError("the changed content does not load; the running scene stays:\n" + text);
    Show(EscapeControl(text));
    return;
  }
  cache.DropAside();
  ++reloads_;
  Show({});
  Debug::Log("content changed, reloading " + scene_);
  Engine::Current().scenes().LoadScene(0);
}

void SceneWatcher::Show(const std::string& error) {
  shownError_ = error;
  // Built on the first fault and reused afterwards; an empty error with no overlay does nothing.
  if (!overlay_ && !error.empty()) {
    // A canvas above every other, in the scene that survives reloads.
    GameObject* root = GameObject::Create("Reload Error");
    root->ReplaceTransform(std::make_unique<RectTransform>());
    root->AddComponent<Canvas>()->SetSortingOrder(32767);
    DontDestroyOnLoad(*root);
    auto stretch = [](GameObject& g, Transform& parent, Vector2 inset) {
      g.ReplaceTransform(std::make_unique<RectTransform>());
      auto& rt = static_cast<RectTransform&>(g.transform());
      rt.SetParent(&parent, false);
      rt.SetAnchorMin({0, 0});
      rt.SetAnchorMax({1, 1});
      // The anchors span the parent, so the size is relative to it: an inset of 24 gives -48, 48
      // units less than the parent each way.
      rt.SetSizeDelta({-2 * inset.x, -2 * inset.y});
    };
    GameObject* panel = GameObject::Create("Panel");
    stretch(*panel, root->transform(), {0, 0});
    panel->AddComponent<Image>()->SetColor({0, 0, 0, 0.75f});
    GameObject* label = GameObject::Create("Message");
    stretch(*label, panel->transform(), {24, 24});
    Text* text = label->AddComponent<Text>();
    text->SetFontSize(28);
    text->SetWrap(true);
    text->SetColor({1, 0.45f, 0.4f, 1});
    overlay_ = Ref<GameObject>(root);
  }
  if (GameObject* root = overlay_.Get()) {
    root->SetActive(!error.empty());
    // Follows the order built above: the root's first child is the panel, whose first child holds
    // the text.
    if (GameObject* label = root->transform().childCount() ? root->GetChild(0) : nullptr)
      if (GameObject* message = label->transform().childCount() ? label->GetChild(0) : nullptr)
        if (Text* text = message->GetComponent<Text>())
          text->SetText("Content error; the running scene stays until the file is fixed:\n\n" +
                        error);
  }
}

}  // namespace boxer

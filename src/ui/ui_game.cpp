#include "ui/ui_game.h"

#include "platform/camera/camera.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "run/camera_manager.h"
#include "run/singleton.h"
#include "ui/ui_page.h"

namespace boxer {

Ref<UIGame> UIGame::instance;

void UIGame::Awake() {
  instance = Ref<UIGame>(this);
}

void UIGame::OnDestroy() {
  ForgetInstance(instance, this);
}

void UIGame::Start() {
  if (UIPage* menu = pageMenu.Get())
    menu->In();
  else
    Debug::LogError("UIGame: pageMenu is not set");
}

Vector2 UIGame::WorldToCanvas(Vector3 world) const {
  CameraManager* rig = CameraManager::instance.Get();
  Camera* cam = rig ? rig->main.Get() : nullptr;
  if (!cam) {
    Debug::LogError("UIGame.WorldToCanvas: the camera rig has no main camera");
    return {};
  }
  Vector3 vp = cam->WorldToViewportPoint(world);
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  Vector2 size = rt ? rt->rect().size() : Vector2{};
  return {vp.x * size.x - size.x * 0.5f, vp.y * size.y - size.y * 0.5f};
}

}  // namespace boxer

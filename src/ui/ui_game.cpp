/*
 * Keeps the scene's screen root reachable through a static handle and maps world points onto its
 * rectangle. Awake publishes the handle and Start brings in the menu page, so code that runs
 * before Awake finds no instance. WorldToCanvas goes through the camera rig, and UIHudArea uses it
 * to place its pop-ups.
 */
#include "ui/ui_game.h"

#include "platform/camera/camera.h"
#include "platform/content/reflect.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "run/camera_manager.h"
#include "run/singleton.h"
#include "ui/ui_hud_area.h"
#include "ui/ui_page.h"
#include "ui/ui_pop_tip.h"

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
  // Both the rig and its main camera may be missing, and both cases end in the same logged error
  // and (0, 0).
  CameraManager* rig = CameraManager::instance.Get();
  Camera* cam = rig ? rig->main.Get() : nullptr;
  if (!cam) {
    Debug::LogError("UIGame.WorldToCanvas: the camera rig has no main camera");
    return {};
  }
  Vector3 vp = cam->WorldToViewportPoint(world);
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  Vector2 size = rt ? rt->rect().size() : Vector2{};
  // The viewport runs from 0 to 1, so subtracting half the size moves the origin to the centre: at
  // a width of 1000, vp.x 0.75 gives 750 - 500 = 250. Without a RectTransform the size is zero and
  // the result is (0, 0), with nothing logged.
  return {vp.x * size.x - size.x * 0.5f, vp.y * size.y - size.y * 0.5f};
}

void UIGame::Register(TypeRegistry& r) {
  RegisterComponent<UIGame>(r, "UIGame")
      .Field("areaAdapter", &UIGame::areaAdapter)
      .Field("pageMenu", &UIGame::pageMenu)
      .Field("pageOptions", &UIGame::pageOptions)
      .Field("pageLevels", &UIGame::pageLevels)
      .Field("pageShop", &UIGame::pageShop)
      .Field("pageGame", &UIGame::pageGame)
      .Field("pagePause", &UIGame::pagePause)
      .Field("pageFailed", &UIGame::pageFailed)
      .Field("pageSucceeded", &UIGame::pageSucceeded)
      .Field("pageAdFailed", &UIGame::pageAdFailed)
      .Field("popTipNotification", &UIGame::popTipNotification)
      .Field("popTipGeneral", &UIGame::popTipGeneral)
      .Field("areaHud", &UIGame::areaHud)
      .Field("adapterOffesetCommon", &UIGame::adapterOffesetCommon)
      .Field("adapterOffesetNotch", &UIGame::adapterOffesetNotch);
}

}  // namespace boxer

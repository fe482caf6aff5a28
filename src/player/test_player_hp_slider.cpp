/*
 * Listens to the CameraSystem while enabled and, on each settled call, projects the player's
 * position to the screen and places its own transform above that point.
 */
#include "player/test_player_hp_slider.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "player/fx_kangaroo.h"
#include "run/run_state.h"

namespace boxer {

void TestPlayerHpSlider::OnEnable() {
  Engine::Current().System<CameraSystem>().AddSettledListener(*this);
}

void TestPlayerHpSlider::OnDisable() {
  Engine::Current().System<CameraSystem>().RemoveSettledListener(*this);
}

void TestPlayerHpSlider::OnCamerasSettled() {
  RunState* gm = RunState::instance.Get();
  GameObject* player = gm ? gm->player.Get() : nullptr;
  Camera* camera = gm ? gm->mainCamera.Get() : nullptr;
  // The run's own camera comes first, with the global main camera as the fallback.
  if (!camera) camera = Camera::main();
  if (!player || !camera) return;
  Vector3 p = camera->WorldToScreenPoint(player->transform().position());
  FXKangaroo* fx = player->GetComponent<FXKangaroo>();
  // Strength 0.5 gives 30, placing the element 480 above the point; a player without FXKangaroo
  // counts as strength 0.
  offset = (fx ? fx->Strongness() : 0.0f) * 60;
  transform().SetPosition(p + Vector3(0, offset + 450, 0));
}

void TestPlayerHpSlider::Register(TypeRegistry& r) {
  RegisterComponent<TestPlayerHpSlider>(r, "TestPlayerHpSlider");
}

}  // namespace boxer

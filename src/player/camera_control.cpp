/*
 * Start stores the player's position minus the camera's, and LateUpdate subtracts it again to
 * place the view.
 */
#include "player/camera_control.h"

#include "platform/camera/virtual_camera.h"
#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "run/run_state.h"

namespace boxer {

void CameraControl::Start() {
  RunState* gm = RunState::instance.Get();
  if (GameObject* p = gm ? gm->player.Get() : nullptr)
    offset = p->transform().position() - transform().position();
}

void CameraControl::LateUpdate() {
  RunState* gm = RunState::instance.Get();
  GameObject* p = gm ? gm->player.Get() : nullptr;
  if (!p) return;
  VirtualCamera* run = gm->cam.Get();
  Transform& moved = run ? run->transform() : transform();
  Vector3 at = p->transform().position();
  // With an offset of 5 in X, a player at 20 puts the view at 15. Z is read back from the moved
  // object itself.
  moved.SetPosition({at.x - offset.x, at.y - offset.y, moved.position().z});
}

void CameraControl::Register(TypeRegistry& r) {
  RegisterComponent<CameraControl>(r, "CameraControl");
}

}  // namespace boxer

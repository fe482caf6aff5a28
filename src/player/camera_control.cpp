#include "player/camera_control.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "run/run_state.h"

namespace boxer {

namespace {
GameObject* LevelPlayer() {
  RunState* gm = RunState::instance.Get();
  return gm ? gm->player.Get() : nullptr;
}
}  // namespace

void CameraControl::Start() {
  if (GameObject* p = LevelPlayer()) offset = p->transform().position() - transform().position();
}

void CameraControl::Update() {
  GameObject* p = LevelPlayer();
  if (!p) return;
  Vector3 at = p->transform().position();
  Vector3 own = transform().position();
  transform().SetPosition({at.x - offset.x, at.y - offset.y, own.z});
}

void CameraControl::Register(TypeRegistry& r) {
  RegisterComponent<CameraControl>(r, "CameraControl");
}

}  // namespace boxer

/*
 * Each physics step moves the object and the boss progress bar by its speed, which SetRunSpeed
 * keeps equal on character and follower.
 */
#include "player/player_movement.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/slider.h"
#include "run/run_state.h"

namespace boxer {

void PlayerMovement::FixedUpdate() {
  Transform& t = transform();
  Vector3 p = t.localPosition();
  t.SetLocalPosition({p.x + speed, p.y, p.z});
  // At speed 0.2, player and follower each add 0.1, so the bar gains 0.2 per step.
  if (RunState* gm = RunState::instance.Get())
    if (Slider* bar = gm->toBossSli.Get()) bar->SetValue(bar->value() + speed * 0.5f);
}

void SetRunSpeed(PlayerMovement* character, const Ref<GameObject>& follower, float speed) {
  // A null character is skipped, yet the follower still gets the speed.
  if (character) character->speed = speed;
  if (GameObject* f = follower.Get())
    if (PlayerMovement* m = f->GetComponent<PlayerMovement>()) m->speed = speed;
}

void PlayerMovement::Register(TypeRegistry& r) {
  RegisterComponent<PlayerMovement>(r, "PlayerMovement").Field("speed", &PlayerMovement::speed);
}

}  // namespace boxer

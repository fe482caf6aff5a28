#include "player/player_movement.h"

#include "platform/content/reflect.h"
#include "platform/core/transform.h"
#include "platform/ui/slider.h"
#include "run/run_state.h"

namespace boxer {

void PlayerMovement::FixedUpdate() {
  Transform& t = transform();
  Vector3 p = t.localPosition();
  t.SetLocalPosition({p.x + speed, p.y, p.z});
  if (RunState* gm = RunState::instance.Get())
    if (Slider* bar = gm->toBossSli.Get()) bar->SetValue(bar->value() + speed * 0.5f);
}

void PlayerMovement::Register(TypeRegistry& r) {
  RegisterComponent<PlayerMovement>(r, "PlayerMovement").Field("speed", &PlayerMovement::speed);
}

}  // namespace boxer

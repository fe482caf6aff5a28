/*
 * Moves the object's local X by speed each physics step; the position is tested before the move,
 * so it overshoots a bound slightly.
 */
#include "obstacles/boss.h"

#include "platform/content/reflect.h"
#include "platform/core/transform.h"

namespace boxer {

void Boss::FixedUpdate() {
  Transform& t = transform();
  Vector3 p = t.localPosition();
  if (p.x > 3)
    speed = -0.02f;
  else if (p.x < -3)
    speed = 0.02f;
  t.SetLocalPosition({p.x + speed, p.y, p.z});
}

void Boss::Register(TypeRegistry& r) {
  RegisterComponent<Boss>(r, "Boss").Field("hp", &Boss::hp, AtLeast<int>(1));
}

}  // namespace boxer

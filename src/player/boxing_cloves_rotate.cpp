#include "player/boxing_cloves_rotate.h"

#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

#include <cmath>
#include "platform/core/transform.h"

namespace boxer {

void BoxingClovesRotate::Start() {
  start_ = transform().localRotation();
  startTime_ = Engine::Current().time().fixedTime;
}

void BoxingClovesRotate::FixedUpdate() {
  // The steps taken since the start, each a turn of 50 degrees a second.
  const float angle = static_cast<float>(
      std::fmod(50.0 * (Engine::Current().time().fixedTime - startTime_), 360.0));
  transform().SetLocalRotation(start_ * Quaternion::Euler(0, angle, 0));
}

void BoxingClovesRotate::Register(TypeRegistry& r) {
  RegisterComponent<BoxingClovesRotate>(r, "BoxingClovesRotate");
}

}  // namespace boxer

#include "player/boxing_cloves_rotate.h"

#include "platform/content/reflect.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace boxer {

void BoxingClovesRotate::FixedUpdate() {
  transform().Rotate({0, 50 * Time::fixedDeltaTime(), 0}, Space::Self);
}

void BoxingClovesRotate::Register(TypeRegistry& r) {
  RegisterComponent<BoxingClovesRotate>(r, "BoxingClovesRotate");
}

}  // namespace boxer

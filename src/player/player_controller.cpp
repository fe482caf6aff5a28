/*
 * Registers the component by name alone, as it has no fields.
 */
#include "player/player_controller.h"

#include "platform/content/reflect.h"

namespace boxer {

void PlayerController::Register(TypeRegistry& r) {
  RegisterComponent<PlayerController>(r, "PlayerController");
}

}  // namespace boxer

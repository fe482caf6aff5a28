#include "level/run_types.h"

#include "level/check_boss_stop.h"
#include "level/game_manager.h"
#include "run/run_state.h"

namespace boxer {

void RegisterRunTypes(TypeRegistry& r) {
  RunState::Register(r);  // the controller's base, before it
  GameManager::Register(r);
  CheckBossStop::Register(r);
}

}  // namespace boxer

#include "level/run_types.h"

#include "level/check_boss_stop.h"
#include "level/game_manager.h"

namespace boxer {

void RegisterRunTypes(TypeRegistry& r) {
  GameManager::Register(r);
  CheckBossStop::Register(r);
}

}  // namespace boxer

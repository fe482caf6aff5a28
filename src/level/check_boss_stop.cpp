/*
 * Makes the marker component known to scene content by name.
 */
#include "level/check_boss_stop.h"

#include "platform/content/reflect.h"

namespace boxer {

void CheckBossStop::Register(TypeRegistry& r) {
  RegisterComponent<CheckBossStop>(r, "CheckBossStop");
}

}  // namespace boxer

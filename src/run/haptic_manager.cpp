#include "run/haptic_manager.h"

#include "platform/core/engine.h"
#include "platform/services/haptic_service.h"
#include "run/singleton.h"

namespace boxer {

Ref<HapticManager> HapticManager::instance;

HapticManager* HapticManager::Instance() {
  return ServiceInstance(instance, "SYS Haptic Manager", "HapticManager");
}

void HapticManager::OnDestroy() {
  ForgetInstance(instance, this);
}

void HapticManager::Trigger(HapticKind type) {
  if (!enabled()) return;
  Engine::Current().System<HapticService>().Play(type);
}

}  // namespace boxer

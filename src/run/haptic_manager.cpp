#include "run/haptic_manager.h"

#include "platform/content/content_loader.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/object_functions.h"
#include "platform/services/haptic_service.h"

namespace boxer {

Ref<HapticManager> HapticManager::instance;

HapticManager* HapticManager::Instance() {
  if (HapticManager* live = instance.Get()) return live;
  Ref<GameObject> tmpl = Resources::Load("SYS Haptic Manager");
  if (!tmpl) return nullptr;  // Resources::Load has logged why
  GameObject* g = Instantiate(*tmpl);
  DontDestroyOnLoad(*g);
  instance = Ref<HapticManager>(g->GetComponent<HapticManager>());
  if (!instance) Debug::LogError("resource \"SYS Haptic Manager\" has no HapticManager component");
  return instance.Get();
}

void HapticManager::Trigger(HapticKind type) {
  if (!enabled()) return;
  Engine::Current().System<HapticService>().Play(static_cast<HapticPattern>(type));
}

}  // namespace boxer

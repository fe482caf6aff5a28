/*
 * Turns run events into haptic patterns and passes them to the engine's haptic service. Awake
 * subscribes, OnRunEvent asks PatternFor what an event feels like, and Trigger plays it. Trigger
 * is also registered as a method, so requests can reach it without an event.
 */
#include "run/haptic_manager.h"

#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/services/haptic_service.h"
#include "run/run_events.h"
#include "run/singleton.h"

namespace boxer {

Ref<HapticManager> HapticManager::instance;

HapticManager* HapticManager::Instance() {
  return ServiceInstance(instance, "SYS Haptic Manager", "HapticManager");
}

void HapticManager::Awake() {
  RunEvents::Current().Subscribe<HapticManager, &HapticManager::OnRunEvent>(*this);
}

HapticKind HapticManager::PatternFor(const RunEvent& event) {
  switch (event.kind) {
    case RunEventKind::Trap:
      return HapticKind::Warning;
    case RunEventKind::WallBreak:
      return HapticKind::MediumImpact;
    case RunEventKind::Tap:
      return HapticKind::RigidImpact;
    case RunEventKind::Launch:
      return HapticKind::HeavyImpact;
    case RunEventKind::Win:
      return HapticKind::Success;
    case RunEventKind::Death:
      return HapticKind::Failure;
    default:
      return HapticKind::None;
  }
}

void HapticManager::OnRunEvent(const RunEvent& event) {
  HapticKind pattern = PatternFor(event);
  // None is stopped here because Trigger would hand it on to the service.
  if (pattern != HapticKind::None) Trigger(pattern);
}

void HapticManager::OnDestroy() {
  ForgetInstance(instance, this);
}

void HapticManager::Trigger(HapticKind type) {
  // The dispatcher calls disabled components too, so the switch is checked here, where events and
  // direct requests meet.
  if (!enabled()) return;
  Engine::Current().System<HapticService>().Play(type);
}

void HapticManager::Register(TypeRegistry& r) {
  RegisterComponent<HapticManager>(r, "HapticManager").Method("Trigger", &HapticManager::Trigger);
}

}  // namespace boxer

#pragma once
/// The service that plays haptic patterns. Made on first access from the
/// resource "SYS Haptic Manager" and kept across scene loads. Its enabled flag
/// is the haptics switch: a disabled manager ignores every request.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "run/haptic_kind.h"
#include "run/run_event.h"

namespace boxer {

class TypeRegistry;

class HapticManager : public Component {
 public:
  static void Register(TypeRegistry& r);
  static Ref<HapticManager> instance;

  /// The service, made from its resource when there is none alive; null (with
  /// an error logged) when the resource is missing or has no HapticManager.
  static HapticManager* Instance();
  /// Plays one pattern (None included) through the haptics service when this
  /// manager is enabled; with no fallback vibration and no controller rumble.
  void Trigger(HapticKind type);
  /// The pattern a run event is felt as (None: not felt). Punches on a wall
  /// come ten a second and coins a few a second, so only their ends are felt.
  static HapticKind PatternFor(const RunEvent& event);

  /// Listens to the run's events for as long as the service lives.
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRunEvent(const RunEvent& event);
};

}  // namespace boxer

#pragma once
/// The service that plays haptic patterns. Made on first access from the
/// resource "SYS Haptic Manager" and kept across scene loads. Its enabled flag
/// is the haptics switch: a disabled manager ignores every request.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "run/haptic_kind.h"

namespace boxer {

class HapticManager : public Component {
 public:
  static Ref<HapticManager> instance;

  /// The service, made from its resource when there is none alive; null (with
  /// an error logged) when the resource is missing or has no HapticManager.
  static HapticManager* Instance();
  /// Plays one pattern (None included) through the haptics service when this
  /// manager is enabled; with no fallback vibration and no controller rumble.
  void Trigger(HapticKind type);

  void OnDestroy() override;
};

}  // namespace boxer

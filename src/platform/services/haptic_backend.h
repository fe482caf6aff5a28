#pragma once
#include "platform/services/haptic_pattern.h"

namespace boxer {

/// Where haptic patterns go: the phone's vibration, a desktop's log, or a
/// recorder for tests. A backend never substitutes a plain vibration for a
/// pattern the device lacks, and never rumbles a game controller.
class HapticBackend {
 public:
  virtual ~HapticBackend() = default;
  /// Plays one pattern, None included (a backend decides what None feels like).
  virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace boxer

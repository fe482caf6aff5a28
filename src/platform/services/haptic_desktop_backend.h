#pragma once
#include "platform/services/haptic_backend.h"

namespace boxer {

/// A desktop has no vibration: each pattern is counted and written to the
/// debug log as one line, "haptic <Pattern>".
class HapticDesktopBackend : public HapticBackend {
 public:
  void Play(HapticPattern pattern) override;
  int played() const { return played_; }
  HapticPattern last() const { return last_; }

 private:
  int played_ = 0;
  HapticPattern last_ = HapticPattern::None;
};

}  // namespace boxer

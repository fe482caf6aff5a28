#include "platform/services/haptic_desktop_backend.h"

#include <string>

#include "platform/core/debug_log.h"

namespace boxer {

void HapticDesktopBackend::Play(HapticPattern pattern) {
  ++played_;
  last_ = pattern;
  Debug::Log(std::string("haptic ") + HapticPatternName(pattern));
}

}  // namespace boxer

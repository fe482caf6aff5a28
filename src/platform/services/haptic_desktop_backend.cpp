#include "platform/services/haptic_desktop_backend.h"

#include <cstdio>

#include "platform/core/debug_log.h"

namespace boxer {

void HapticDesktopBackend::Play(HapticPattern pattern) {
  ++played_;
  last_ = pattern;
  char line[48];  // a line per vibration in play: no string built
  std::snprintf(line, sizeof line, "haptic %s", HapticPatternName(pattern));
  Debug::Log(line);
}

}  // namespace boxer

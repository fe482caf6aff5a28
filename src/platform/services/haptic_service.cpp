/*
 * Holds the backend that patterns are played through, starting with the desktop one, and gives
 * patterns their names.
 */
#include "platform/services/haptic_service.h"

#include "platform/services/haptic_desktop_backend.h"

namespace boxer {

HapticService::HapticService() : backend_(std::make_unique<HapticDesktopBackend>()) {}
HapticService::~HapticService() = default;

void HapticService::SetBackend(std::unique_ptr<HapticBackend> backend) {
  // backend_ must never be null, because Play and backend() dereference it unchecked. The old
  // backend is destroyed here, so references taken from backend() end with it.
  backend_ = backend ? std::move(backend) : std::make_unique<HapticDesktopBackend>();
}

const char* HapticPatternName(HapticPattern p) {
  switch (p) {
    case HapticPattern::Selection:
      return "Selection";
    case HapticPattern::Success:
      return "Success";
    case HapticPattern::Warning:
      return "Warning";
    case HapticPattern::Failure:
      return "Failure";
    case HapticPattern::LightImpact:
      return "LightImpact";
    case HapticPattern::MediumImpact:
      return "MediumImpact";
    case HapticPattern::HeavyImpact:
      return "HeavyImpact";
    case HapticPattern::RigidImpact:
      return "RigidImpact";
    case HapticPattern::SoftImpact:
      return "SoftImpact";
    case HapticPattern::None:
      return "None";
  }
  // Reached by a number cast to the enum from outside 0 to 9.
  return "Unknown";
}

}  // namespace boxer

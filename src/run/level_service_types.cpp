#include "run/level_service_types.h"

#include "run/camera_manager.h"
#include "run/data_manager.h"
#include "run/haptic_manager.h"

namespace boxer {

void RegisterLevelServiceTypes(TypeRegistry& r) {
  HapticManager::Register(r);
  DataManager::Register(r);
  CameraManager::Register(r);
}

}  // namespace boxer

/*
 * Makes the level's services and the types they use known to the type registry. The enum and the
 * two assets go in ahead of the components that use them: DataManager has a field for each asset,
 * and HapticManager's Trigger takes a HapticKind.
 */
#include "run/level_service_types.h"

#include "platform/content/reflect.h"
#include "run/camera_manager.h"
#include "run/data_manager.h"
#include "run/global_data.h"
#include "run/haptic_kind.h"
#include "run/haptic_manager.h"
#include "run/template_category.h"

namespace boxer {

void RegisterLevelServiceTypes(TypeRegistry& r) {
  // Shared by the screens' buttons and the haptics component.
  RegisterEnum<HapticKind>(r, "HapticKind",
                           {{"Selection", 0},
                            {"Success", 1},
                            {"Warning", 2},
                            {"Failure", 3},
                            {"LightImpact", 4},
                            {"MediumImpact", 5},
                            {"HeavyImpact", 6},
                            {"RigidImpact", 7},
                            {"SoftImpact", 8},
                            {"None", 9}});
  RegisterAsset<GlobalData>(r, "GlobalData");
  RegisterAsset<TemplateCategory>(r, "TemplateCategory");
  DataManager::Register(r);
  HapticManager::Register(r);
  // This call also adds the CameraInfo record, which the manager's vcams list is made of.
  CameraManager::Register(r);
}

}  // namespace boxer

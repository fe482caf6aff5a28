#include "run/level_service_types.h"

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/reflect.h"
#include "run/camera_manager.h"
#include "run/data_manager.h"
#include "run/global_data.h"
#include "run/haptic_kind.h"
#include "run/haptic_manager.h"
#include "run/template_category.h"

namespace boxer {

void RegisterLevelServiceTypes(TypeRegistry& r) {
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
  RegisterComponent<DataManager>(r, "DataManager")
      .Field("templateCategory", &DataManager::templateCategory)
      .Field("globalData", &DataManager::globalData);
  RegisterComponent<HapticManager>(r, "HapticManager").Method("Trigger", &HapticManager::Trigger);
  RegisterRecord<CameraInfo>(r, "CameraInfo")
      .Field("name", &CameraInfo::name)
      .Field("cam", &CameraInfo::cam);
  RegisterComponent<CameraManager>(r, "CameraManager")
      .Field("main", &CameraManager::main)
      .Field("vcams", &CameraManager::vcams)
      .Field("curVCamName", &CameraManager::curVCamName)
      .Property("CurVCamName", &CameraManager::GetCurVCamName, &CameraManager::SetCurVCamName);
}

}  // namespace boxer

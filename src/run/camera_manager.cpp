/*
 * Keeps the chosen camera of a named list active by switching the cameras' game objects on and
 * off. Start brings the objects in line with the stored name, and SetCurVCamName later moves the
 * choice. Both note the chosen camera in curVCam_, from which the next switch learns what to turn
 * off.
 */
#include "run/camera_manager.h"

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "run/singleton.h"

namespace boxer {

Ref<CameraManager> CameraManager::instance;

void CameraManager::Awake() {
  instance = Ref<CameraManager>(this);
}

void CameraManager::OnDestroy() {
  ForgetInstance(instance, this);
}

void CameraManager::Start() {
  for (const CameraInfo& info : vcams) {
    VirtualCamera* cam = info.cam.Get();
    if (!cam) continue;
    bool selected = info.name == curVCamName;
    cam->gameObject().SetActive(selected);
    if (selected) curVCam_ = info.cam;
  }
}

void CameraManager::SetCurVCamName(std::string name) {
  curVCamName = std::move(name);
  const CameraInfo* found = nullptr;
  for (const CameraInfo& info : vcams)
    if (info.name == curVCamName) {
      found = &info;
      break;
    }
  // An unknown name stays stored, but the camera active until now is left on.
  if (!found) return;
  // Off comes before on, so choosing the current camera again leaves it active.
  if (VirtualCamera* cur = curVCam_.Get()) cur->gameObject().SetActive(false);
  curVCam_ = found->cam;
  if (VirtualCamera* next = curVCam_.Get()) next->gameObject().SetActive(true);
}

void CameraManager::Register(TypeRegistry& r) {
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

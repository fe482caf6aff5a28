#pragma once
/// The scene's camera rig: a named list of virtual cameras of which it keeps
/// the selected one active, and the main camera the user interface projects
/// through. A scene singleton: the latest one created is `instance`.
#include <string>
#include <vector>

#include "platform/camera/virtual_camera.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "run/camera_info.h"

namespace boxer {

class TypeRegistry;
class Camera;
class VirtualCamera;

class CameraManager : public Component {
 public:
  static void Register(TypeRegistry& r);
  static Ref<CameraManager> instance;

  Ref<Camera> main;
  std::vector<CameraInfo> vcams;
  std::string curVCamName;

  const std::string& GetCurVCamName() const { return curVCamName; }
  /// Stores the name, then switches to the first camera of that name (if any):
  /// the current one's object goes inactive, the new one's active.
  void SetCurVCamName(std::string name);
  /// The selected virtual camera, or null.
  VirtualCamera* curVCam() const { return curVCam_.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void Start() override;

 private:
  Ref<VirtualCamera> curVCam_;
};

}  // namespace boxer

#pragma once
#include <string>

#include "platform/camera/virtual_camera.h"
#include "platform/core/ref.h"

namespace boxer {

class VirtualCamera;

/// One selectable virtual camera of the camera rig.
struct CameraInfo {
  std::string name;
  Ref<VirtualCamera> cam;
};

}  // namespace boxer

/*
 * Passes one registry to each camera component's own Register; a component left out of
 * RegisterCameraTypes is not registered here.
 */
#include "platform/camera/camera_types.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/impulse_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/reflect.h"

namespace boxer {

void RegisterCameraTypes(TypeRegistry& r) {
  Camera::Register(r);
  VirtualCamera::Register(r);
  CameraBrain::Register(r);
  ImpulseSource::Register(r);
}

}  // namespace boxer

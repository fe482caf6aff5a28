#include "platform/camera/camera_types.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/impulse_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/reflect.h"

namespace boxer {

void RegisterCameraTypes(TypeRegistry& r) {
  RegisterComponent<Camera>(r, "Camera")
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_);
  RegisterComponent<VirtualCamera>(r, "VirtualCamera")
      .Field("follow", &VirtualCamera::follow_)
      .Field("lookAt", &VirtualCamera::lookAt_)
      .Field("followOffset", &VirtualCamera::followOffset_)
      .Field("fieldOfView", &VirtualCamera::fieldOfView_)
      .Property("blendTime", &VirtualCamera::blendTime, &VirtualCamera::SetBlendTime);
  RegisterComponent<CameraBrain>(r, "CameraBrain");
  RegisterComponent<ImpulseSource>(r, "ImpulseSource")
      .Field("amplitude", &ImpulseSource::amplitude_)
      .Field("frequency", &ImpulseSource::frequency_)
      .Field("duration", &ImpulseSource::duration_)
      .Method("GenerateImpulse",
              static_cast<void (ImpulseSource::*)(float)>(&ImpulseSource::GenerateImpulse));
}

}  // namespace boxer

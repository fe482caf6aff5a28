/*
 * Works out the pose a virtual camera offers and keeps the camera system's live list in step with
 * enabling and disabling. UpdatePose moves the component's own transform, so without targets the
 * pose is simply where that transform stands. The move comes before the turn, because the look
 * direction is measured from the new position.
 */
#include "platform/camera/virtual_camera.h"

#include "platform/camera/camera_system.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace boxer {

CameraPose VirtualCamera::UpdatePose() {
  Transform& t = transform();
  if (Transform* f = follow_.Get()) {
    Vector3 want = f->position() + followOffset_;
    if (t.position() != want) t.SetPosition(want);
  }
  if (Transform* l = lookAt_.Get()) {
    Vector3 dir = l->position() - t.position();
    // Within 0.0001 units of the target there is no usable direction, so the old rotation stays.
    if (dir.SqrMagnitude() > 1e-8f) t.SetRotation(Quaternion::LookRotation(dir));
  }
  return {t.position(), t.rotation(), fieldOfView_};
}

void VirtualCamera::OnEnable() {
  activation_ = Engine::Current().System<CameraSystem>().AddVirtualCamera(*this);
}

void VirtualCamera::OnDisable() {
  Engine::Current().System<CameraSystem>().RemoveVirtualCamera(*this);
}

void VirtualCamera::Register(TypeRegistry& r) {
  RegisterComponent<VirtualCamera>(r, "VirtualCamera")
      .Field("follow", &VirtualCamera::follow_)
      .Field("lookAt", &VirtualCamera::lookAt_)
      .Field("followOffset", &VirtualCamera::followOffset_)
      .Field("fieldOfView", &VirtualCamera::fieldOfView_)
      .Property("blendTime", &VirtualCamera::blendTime, &VirtualCamera::SetBlendTime);
}

}  // namespace boxer

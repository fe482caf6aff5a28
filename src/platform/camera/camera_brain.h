#pragma once
/// Put beside the main Camera: each frame, after LateUpdate, it gives the
/// camera the pose of the live virtual camera, blending (ease in and out) over
/// the incoming camera's blend time when the live camera changes, and adds the
/// shake of any impulses. With no live virtual camera the camera is left to
/// whatever moves it.
#include "platform/camera/virtual_camera.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class TypeRegistry;

class CameraBrain : public Component {
 public:
  static void Register(TypeRegistry& r);

  /// The live virtual camera the brain follows now, or null.
  VirtualCamera* activeCamera() const { return active_.Get(); }
  bool isBlending() const { return blending_; }
  /// Gives the camera the frame's pose; called by the camera module.
  void Settle(VirtualCamera* live, float deltaTime, Vector3 shake);

 private:
  CameraPose Current() const;
  Ref<VirtualCamera> active_;
  CameraPose fromPose_;
  bool blending_ = false;
  float blendElapsed_ = 0, blendDuration_ = 0;
  Vector3 lastShake_;
};

}  // namespace boxer

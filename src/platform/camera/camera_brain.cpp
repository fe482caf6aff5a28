/*
 * Moves the main camera to the live virtual camera's pose and lays the frame's shake on top.
 * Settle handles a missing, a changed and an unchanged live camera in one pass, keeping blend
 * progress between frames. Current takes lastShake_ off the position again, so a blend starts from
 * the unshaken pose.
 */
#include "platform/camera/camera_brain.h"

#include "platform/camera/camera.h"
#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace boxer {

namespace {

float EaseInOut(float t) {
  t = Mathf::Clamp01(t);
  // Cubic in both halves: 0.25 gives 0.0625 and 0.75 gives 0.9375.
  return t < 0.5f ? 4 * t * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) * (2 - 2 * t) * 0.5f;
}

}  // namespace

CameraPose CameraBrain::Current() const {
  Camera* cam = GetComponent<Camera>();
  return {transform().position() - lastShake_, transform().rotation(),
          cam ? cam->fieldOfView() : 60};
}

void CameraBrain::Settle(VirtualCamera* live, float deltaTime, Vector3 shake) {
  if (!live) {
    active_.Reset();
    blending_ = false;
    // Only the change in shake is applied, so offsets do not pile up.
    if (lastShake_ != shake) transform().SetPosition(transform().position() - lastShake_ + shake);
    lastShake_ = shake;
    return;
  }
  if (live != active_.Get()) {
    if (active_.Get() || blending_) {
      // Start from where the camera is now, mid-blend or not.
      fromPose_ = Current();
      // Zero blend time cuts at once and keeps the division by blendDuration_ from running.
      blending_ = live->blendTime() > 0;
      blendElapsed_ = 0;
      blendDuration_ = live->blendTime();
    } else {
      blending_ = false;  // the first live camera is taken at once
    }
    active_ = Ref<VirtualCamera>(live);
  }
  CameraPose target = live->UpdatePose();
  CameraPose pose = target;
  if (blending_) {
    blendElapsed_ += deltaTime;
    float t = EaseInOut(blendElapsed_ / blendDuration_);
    pose.position = Vector3::LerpUnclamped(fromPose_.position, target.position, t);
    pose.rotation = Quaternion::Slerp(fromPose_.rotation, target.rotation, t);
    pose.fieldOfView = Mathf::LerpUnclamped(fromPose_.fieldOfView, target.fieldOfView, t);
    // Cleared after the pose is worked out, so the last step lands on the target.
    if (blendElapsed_ >= blendDuration_) blending_ = false;
  }
  transform().SetPositionAndRotation(pose.position + shake, pose.rotation);
  lastShake_ = shake;
  if (Camera* cam = GetComponent<Camera>()) cam->SetFieldOfView(pose.fieldOfView);
}

void CameraBrain::Register(TypeRegistry& r) {
  RegisterComponent<CameraBrain>(r, "CameraBrain");
}

}  // namespace boxer

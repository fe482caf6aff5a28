#pragma once
/// A camera pose the main camera can take. A virtual camera is live while its
/// object is active and it is enabled; of the live ones the most recently
/// activated wins, and the main camera (through its CameraBrain) blends to it.
/// With a follow target the virtual camera keeps itself at the target's
/// position plus followOffset; with a look-at target it turns to face it.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"  // its inline accessors resolve Ref<Transform>
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace boxer {

class TypeRegistry;

struct CameraPose {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60;
};

class VirtualCamera : public Component {
 public:
  static void Register(TypeRegistry& r);

  Transform* follow() const { return follow_.Get(); }
  void SetFollow(Transform* t) { follow_ = Ref<Transform>(t); }
  Transform* lookAt() const { return lookAt_.Get(); }
  void SetLookAt(Transform* t) { lookAt_ = Ref<Transform>(t); }
  /// Follow position minus the target's position, world units.
  Vector3 followOffset() const { return followOffset_; }
  void SetFollowOffset(Vector3 o) { followOffset_ = o; }
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float f) { fieldOfView_ = f; }
  /// Seconds the main camera takes to blend to this camera when it goes live.
  float blendTime() const { return blendTime_; }
  void SetBlendTime(float s) { blendTime_ = s < 0 ? 0 : s; }

  /// Moves to the follow target, turns to the look-at target, and returns the pose.
  CameraPose UpdatePose();
  /// Order of activation: higher means more recently made live.
  uint64_t activation() const { return activation_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Transform> follow_, lookAt_;
  Vector3 followOffset_;
  float fieldOfView_ = 60;
  float blendTime_ = 2;
  uint64_t activation_ = 0;
};

}  // namespace boxer

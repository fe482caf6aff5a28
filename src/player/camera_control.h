#pragma once
/// On the main camera: keeps the view at the offset from the player that the
/// camera had on its first frame, along the run (X) and in height (Y), while
/// leaving its sideways (Z) position alone. The player is the level
/// controller's.
///
/// The main camera's pose has one writer, its camera brain (see the camera
/// module), so this rule moves the level's run camera, the virtual camera the
/// brain shows during the run, and never the main camera itself. It runs after
/// the frame's motion and tweens (LateUpdate), so the brain settles on where
/// the player is in the frame drawn. Only without a run camera (a scene with no
/// virtual cameras) does it move its own camera.
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace boxer {

class TypeRegistry;

class CameraControl : public Component {
 public:
  void Start() override;
  void LateUpdate() override;

  Vector3 offsetForTest() const { return offset; }
  static void Register(TypeRegistry& r);

 private:
  Vector3 offset;
};

}  // namespace boxer

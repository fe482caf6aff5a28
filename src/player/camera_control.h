#pragma once
/// On the main camera: keeps the camera at the offset from the player that it
/// had on its first frame, along the run (X) and in height (Y), while leaving
/// its sideways (Z) position alone. The player is the level controller's.
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace boxer {

class TypeRegistry;

class CameraControl : public Component {
 public:
  void Start() override;
  void Update() override;

  Vector3 offsetForTest() const { return offset; }
  static void Register(TypeRegistry& r);

 private:
  Vector3 offset;
};

}  // namespace boxer

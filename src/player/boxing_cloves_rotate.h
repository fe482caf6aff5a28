#pragma once
/// Spins its object (a glove pickup) about its own Y axis at 50 degrees per
/// second of game time, set at each physics step from the time since it
/// started, so it sleeps while far from the camera and wakes at the angle it
/// would have had.
#include "platform/core/component.h"
#include "platform/math/quaternion.h"

namespace boxer {

class TypeRegistry;

class BoxingClovesRotate : public Component {
 public:
  void Start() override;
  void FixedUpdate() override;
  bool sleepsWhenFar() const override { return true; }

  static void Register(TypeRegistry& r);

 private:
  Quaternion start_;
  double startTime_ = 0;
};

}  // namespace boxer

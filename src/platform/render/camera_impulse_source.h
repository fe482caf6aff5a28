#pragma once
/// A camera shake with its own settings, fired by game code (an explosion).
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace boxer {

class CameraImpulseSource : public Component {
 public:
  /// Displacement at the start of the shake, in world units.
  float amplitude = 1;
  /// Oscillations per second.
  float frequency = 10;
  /// Seconds until the shake has died out.
  float duration = 0.2f;
  /// Direction of the shake in the source's local space.
  Vector3 direction{0, -1, 0};

  /// Posts one shake with these settings at the object's position.
  void GenerateImpulse();
  /// Shakes this source has fired since it was created.
  int impulseCount() const { return impulseCount_; }

 private:
  int impulseCount_ = 0;
};

}  // namespace boxer

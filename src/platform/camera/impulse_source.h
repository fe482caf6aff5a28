#pragma once
/// Shakes the main camera when told to: an impulse of amplitude (world units)
/// times the force, at a frequency, fading out over its duration. Several
/// impulses add up. The shake is a fixed pattern, so it draws nothing from the
/// game's random source and runs replay the same.
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace boxer {

class TypeRegistry;

class ImpulseSource : public Component {
 public:
  static void Register(TypeRegistry& r);

  float amplitude() const { return amplitude_; }
  void SetAmplitude(float a) { amplitude_ = a; }
  float frequency() const { return frequency_; }
  void SetFrequency(float hz) { frequency_ = hz; }
  float duration() const { return duration_; }
  void SetDuration(float s) { duration_ = s; }

  /// Starts a shake with this source's settings.
  void GenerateImpulse() { GenerateImpulse(1); }
  /// Starts a shake scaled by force.
  void GenerateImpulse(float force);

 private:
  float amplitude_ = 0.3f;
  float frequency_ = 12;
  float duration_ = 0.4f;
};

}  // namespace boxer

/*
 * Turns the component's settings into an AddImpulse call on the camera system and exposes them by
 * name.
 */
#include "platform/camera/impulse_source.h"

#include "platform/camera/camera_system.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"

namespace boxer {

void ImpulseSource::GenerateImpulse(float force) {
  // Shake divides by duration, so it must be above zero. A negative force passes and flips the
  // shake.
  if (duration_ <= 0 || amplitude_ * force == 0) return;
  Engine::Current().System<CameraSystem>().AddImpulse(amplitude_ * force, frequency_, duration_);
}

void ImpulseSource::Register(TypeRegistry& r) {
  RegisterComponent<ImpulseSource>(r, "ImpulseSource")
      .Field("amplitude", &ImpulseSource::amplitude_)
      .Field("frequency", &ImpulseSource::frequency_)
      .Field("duration", &ImpulseSource::duration_)
      .Method("GenerateImpulse",
              static_cast<void (ImpulseSource::*)(float)>(&ImpulseSource::GenerateImpulse));
}

}  // namespace boxer

/*
 * Builds one world-space shake from the component's settings and posts a copy, so later edits to
 * the settings affect only later shakes.
 */
#include "platform/render/camera_impulse_source.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera_impulse_channel.h"

namespace boxer {

void CameraImpulseSource::GenerateImpulse() {
  CameraImpulse i;
  i.origin = transform().position();
  // Unit length leaves the size to amplitude alone.
  i.direction = transform().TransformDirection(direction).Normalized();
  i.amplitude = amplitude;
  i.frequency = frequency;
  i.duration = duration;
  i.startTime = Time::time();
  Engine::Current().System<CameraImpulseChannel>().Post(i);
  ++impulseCount_;
}

}  // namespace boxer

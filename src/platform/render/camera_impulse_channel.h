#pragma once
/// The camera shakes under way: impulse sources post them here and the camera
/// side samples their summed displacement. Until the virtual cameras consume
/// it, the channel simply keeps the shakes (and a count of all ever posted)
/// so they can be inspected.
#include <cstdint>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/math/vector3.h"

namespace boxer {

/// One shake: a damped oscillation along `direction`, scaled time.
struct CameraImpulse {
  Vector3 origin;         // world position of the source when it fired
  Vector3 direction;      // world direction of the displacement, unit length or zero
  float amplitude = 1;    // world units at the start of the shake
  float frequency = 1;    // oscillations per second
  float duration = 0.2f;  // seconds until it has died out
  double startTime = 0;   // scaled game time it was posted
};

class CameraImpulseChannel : public EngineSystem {
 public:
  CameraImpulseChannel() { active_.reserve(32); }

  /// Adds a shake starting now.
  void Post(const CameraImpulse& impulse);
  /// Summed displacement of every live shake at scaled time `time`.
  Vector3 Displacement(double time) const;
  /// Shakes still running (posted and not yet expired).
  const std::vector<CameraImpulse>& active() const { return active_; }
  /// Every shake posted since the engine started.
  uint64_t totalPosted() const { return total_; }

  /// Drops the shakes that have run out.
  void OnLateUpdate() override;
  void OnSceneUnloading(Scene&) override { active_.clear(); }

 private:
  std::vector<CameraImpulse> active_;
  uint64_t total_ = 0;
};

}  // namespace boxer

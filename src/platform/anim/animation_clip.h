#pragma once
/// A keyframed animation of bones: local positions and rotations of transforms
/// named by path below the animated object. A data asset file:
///   {"type": "AnimationClip", "loop": true, "tracks": [
///     {"path": "Hips/Spine", "rotations": [{"time": 0, "value": [0, 0, 0]}, ...],
///      "positions": [{"time": 0, "value": [0, 1, 0]}]}]}
/// Rotations are Euler degrees or quaternions. There is no scale channel:
/// animation never writes scale, so other components may scale bones freely.
/// "events" (animation_event.h) run content calls at moments of the clip.
#include <string>
#include <vector>

#include "platform/anim/animation_event.h"
#include "platform/content/data_asset.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace boxer {

struct PositionKey {
  float time = 0;
  Vector3 value;
};

struct RotationKey {
  float time = 0;
  Quaternion value;
};

struct BoneTrack {
  /// Slash-separated child names from the animated object; empty for the object itself.
  std::string path;
  std::vector<PositionKey> positions;
  std::vector<RotationKey> rotations;
};

class AnimationClip : public DataAsset {
 public:
  /// Seconds; 0 takes the last key's time.
  float length = 0;
  bool loop = false;
  std::vector<BoneTrack> tracks;
  /// In time order once loaded (the order of the file among equal times).
  std::vector<AnimationEvent> events;

  /// Checks keys are in time order and not negative; fills length; orders the
  /// events and checks they lie within the clip.
  std::string OnLoaded() override;

  /// Clip time for a playing time in seconds: wrapped when looping, else held at the end.
  float LocalTime(float t) const;
  /// The track's position or rotation at time t (between keys: linear and
  /// spherical interpolation). False when the track has no such keys.
  static bool SamplePosition(const BoneTrack& track, float t, Vector3& out);
  static bool SampleRotation(const BoneTrack& track, float t, Quaternion& out);
};

}  // namespace boxer

#pragma once
/// One bone that follows the player's strength: its local scale is driven by
/// FXKangaroo, with its own growth weight and a share of the change per axis.
#include "platform/core/ref.h"

namespace boxer {

class Transform;

struct BoneConfig {
  Ref<Transform> bone;
  /// >= 0: how fast the bone grows with strength; < 0: it shrinks to 1/|weight| instead.
  float weight = 0;
  /// Share (0..1) of the scale change applied on each local axis.
  float x = 1;
  float y = 1;
  float z = 1;
};

}  // namespace boxer

#pragma once
#include <memory>

#include "platform/math/vector2.h"

namespace boxer {

class AudioData;

/// A play request waiting in the audio manager's queue. Only x and y of the
/// requested position are kept.
struct PlayQueueInfo {
  Vector2 pos;
  std::shared_ptr<const AudioData> audioData;
  float volume = 1;
};

}  // namespace boxer

#pragma once
#include <cstdint>

namespace boxer {

/// Output group of a sound definition; the audio manager maps each to a mixer group.
enum class MixerGroup : int32_t {
  SoundFX = 0,
  Music = 1,
  UI = 2,
  Env = 3,
  OverlayMusic = 4,
};

}  // namespace boxer

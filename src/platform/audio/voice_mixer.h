#pragma once
/// The inner loop of the mixer: one voice resampled into a stereo block.
#include <cstdint>

namespace boxer {

/// A voice as the mixer thread sees it. Owned by the AudioRenderer.
struct VoiceState {
  const float* data = nullptr;  // interleaved clip samples, kept alive by the main thread
  uint32_t frames = 0;
  uint32_t channels = 1;
  double baseStep = 1;  // clip frames per output frame at pitch 1
  double position = 0;  // clip frames, fractional
  float pitch = 1;      // negative plays backwards
  bool loop = false;
  bool active = false;
  bool fresh = false;  // a new start takes its gains at once instead of ramping to them
  uint32_t delayFrames = 0;
  float targetL = 1, targetR = 1;  // voice gains (volume, pan, distance)
  float curL = 0, curR = 0;        // effective gains reached at the end of the last block
  uint16_t group = 0;
  uint32_t epoch = 0;
};

/// Adds frames of the voice into out (stereo interleaved), with the voice's gains times
/// groupGain ramped linearly across the block so level changes do not click. Returns
/// false when a non-looping voice ran off its clip (it is then inactive).
bool MixVoice(VoiceState& v, float groupGain, float* out, int frames);

}  // namespace boxer

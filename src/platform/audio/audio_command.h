#pragma once
/// Messages from the main thread to the mixer on the device thread. Plain data:
/// a clip travels as a view whose samples the main thread keeps alive until the
/// mixer has consumed every command that still names them.
#include <cstdint>

namespace boxer {

enum class AudioCommandType : uint8_t {
  Play,          // start voice from position after delayFrames
  Stop,          // silence voice now
  SetParams,     // pitch, loop, gains, group of a voice
  Seek,          // move the play position of a voice
  SetGroupGain,  // linear gain of a mixer group slot
};

struct AudioCommand {
  AudioCommandType type = AudioCommandType::Stop;
  bool loop = false;
  uint16_t group = 0;  // mixer group slot (0 = unrouted, unity gain)
  uint32_t voice = 0;  // voice slot index
  uint32_t epoch = 0;  // play/seek/stop counter of the voice, echoed in feedback
  const float* data = nullptr;
  uint32_t frames = 0;  // clip length in frames
  uint32_t channels = 0;
  uint32_t frequency = 0;    // clip rate in Hz
  uint32_t delayFrames = 0;  // output frames of silence before the start
  double position = 0;       // clip frames
  float pitch = 1;
  float gainL = 1;
  float gainR = 1;
};

}  // namespace boxer

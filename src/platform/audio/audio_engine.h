#pragma once
/// The main thread's side of the sound system: a fixed pool of voices, the mixer
/// group gains and the listener, all changed by queuing commands for the renderer.
/// Everything here is main-thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_command.h"
#include "platform/audio/spatial.h"

namespace boxer {

class AudioClip;
class AudioDevice;
class AudioRenderer;

/// Handle to a voice of the pool: slot index plus generation, so a released voice
/// can never be driven through an old handle.
struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no voice
  bool IsNull() const { return generation == 0; }
  bool operator==(const VoiceId&) const = default;
};

/// How a voice sounds; gains are linear, 1 is the clip as recorded.
struct VoiceParams {
  float pitch = 1;  // speed factor; negative plays backwards
  bool loop = false;
  float gainL = 1;
  float gainR = 1;
  uint16_t group = 0;  // mixer group slot from CreateGroupSlot; 0 is unrouted
};

class AudioEngine {
 public:
  /// Takes the device and starts it. When it cannot start, a null device takes its
  /// place and deviceError() says why; sound then goes nowhere but timing still works.
  explicit AudioEngine(std::unique_ptr<AudioDevice> device);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  /// The installed engine, or a process-wide one with a null device when none is.
  static AudioEngine& Current();
  /// Installs engine as Current (null uninstalls). The caller keeps ownership.
  static void SetCurrent(AudioEngine* engine);

  AudioDevice& device() { return *device_; }
  int sampleRate() const { return sampleRate_; }
  const std::string& deviceError() const { return deviceError_; }
  /// Distinguishes engines, so state cached per engine can notice a new one.
  uint64_t serial() const { return serial_; }

  /// A free voice, or a null handle when all are taken.
  VoiceId CreateVoice();
  /// Stops and frees the voice; the handle and its copies go stale.
  void ReleaseVoice(VoiceId voice);
  bool IsValid(VoiceId voice) const;

  /// Starts clip on voice at startFrame (clip frames) after delaySeconds of silence.
  /// A clip whose data is not loaded plays nothing. No-op for a stale handle.
  void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double startFrame,
            double delaySeconds, const VoiceParams& params);
  /// Silences the voice at once; the clip stays assigned.
  void Stop(VoiceId voice);
  /// Changes how the voice sounds from the next mixed block on.
  void SetParams(VoiceId voice, const VoiceParams& params);
  /// Moves the play position (clip frames) whether or not the voice plays.
  void Seek(VoiceId voice, double frame);
  /// Playing, or waiting out its start delay; false once it ran off a non-looping clip.
  bool IsPlaying(VoiceId voice) const;
  /// Play position in clip frames.
  double Position(VoiceId voice) const;

  /// A new mixer group slot at unity gain; 0 when all slots are taken.
  uint16_t CreateGroupSlot();
  /// Linear gain of every voice routed to slot.
  void SetGroupGain(uint16_t slot, float gain);

  void SetListener(const ListenerPose& pose) { listener_ = pose; }
  const ListenerPose& listener() const { return listener_; }

  /// Once a frame: lets a device without a thread mix seconds of real time, retries
  /// commands that did not fit the queue and frees clips the mixer no longer reads.
  void Update(double seconds);

  /// Commands waiting because the queue was full (normally 0).
  size_t backlog() const { return backlog_.size(); }

 private:
  struct Slot {
    uint32_t generation = 1;
    bool used = false;
    bool playing = false;
    uint32_t epoch = 0;
    double position = 0;  // as last set from here, until the mixer reports
    std::shared_ptr<const AudioClip> clip;
  };
  struct Retired {
    std::shared_ptr<const AudioClip> clip;
    uint64_t after;  // freed once the mixer consumed this many commands
  };

  Slot* Find(VoiceId voice);
  const Slot* Find(VoiceId voice) const;
  void Send(const AudioCommand& command);
  void Retire(std::shared_ptr<const AudioClip> clip, uint64_t after);
  void FlushBacklog();
  void CollectRetired();

  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<AudioRenderer> renderer_;
  int sampleRate_ = 48000;
  std::string deviceError_;
  uint64_t serial_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  uint16_t nextGroupSlot_ = 1;
  uint64_t issued_ = 0;
  std::vector<AudioCommand> backlog_;
  std::vector<Retired> retired_;
  ListenerPose listener_;
};

}  // namespace boxer

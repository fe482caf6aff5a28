#pragma once
/// The engine module that owns the audio engine: it keeps positional sources and
/// the listener in step once a frame and lets a headless device advance.
#include <memory>
#include <vector>

#include "platform/audio/audio_engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace boxer {

class AudioDevice;
class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  /// Starts with a null device: sound goes nowhere but plays out in time.
  AudioSystem();
  ~AudioSystem() override;

  /// The current engine's audio system, made on first use.
  static AudioSystem& Get();

  /// After the cameras have settled.
  int order() const override { return 1000; }
  void OnLateUpdate() override;

  AudioEngine& engine() { return *engine_; }
  /// Replaces the output device (the app opens the sound card this way). Voices of the
  /// old device are dropped; sources pick up new ones on their next play.
  void UseDevice(std::unique_ptr<AudioDevice> device);

  /// The listener positional sound is heard from, as of now.
  ListenerPose listenerPose() const;
  void SetListener(AudioListener* listener);
  void ClearListener(AudioListener* listener);
  /// Keeps a playing source in step every frame until it stops.
  void Track(AudioSource& source);

 private:
  std::unique_ptr<AudioEngine> engine_;
  Ref<AudioListener> listener_;
  std::vector<Ref<AudioSource>> playing_;
};

}  // namespace boxer

#pragma once
/// One pooled player: an object with an audio source that plays one sound
/// definition at a time, follows an optional target, fades in and out, and hands
/// itself back to the audio manager when the sound ends.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace boxer {

class AudioData;
class AudioSource;
class Transform;
class TypeRegistry;

class AudioUnit : public Component {
 public:
  /// Caller's tag for the sound; -1 while the unit is not in use.
  int id = -1;

  const std::shared_ptr<const boxer::AudioData>& AudioData() const { return audioData; }
  /// Configures the unit and its source for a fresh play of d (draws its volume,
  /// pitch, clip and start sample).
  void SetAudioData(std::shared_ptr<const boxer::AudioData> d);
  /// The object's audio source, looked up once; null when the object has none.
  boxer::AudioSource* AudioSource();
  Transform* Target() const { return target.Get(); }
  void SetTarget(Transform* t) { target = Ref<Transform>(t); }
  /// The source's current volume: definition draw × fade factor × caller's factor.
  float Volume();
  void SetVolume(float v);
  /// The caller's pitch factor (the source plays the definition's draw times this).
  float Pitch() const { return pitch; }
  void SetPitch(float p);
  /// World position of the unit object.
  Vector3 Position() const;
  void SetPosition(Vector3 p);
  bool IsPlaying();
  /// true starts the unit, false stops it (with the definition's fade-out, if any).
  void SetIsPlaying(bool value);
  void Play() { SetIsPlaying(true); }
  void Stop() { SetIsPlaying(false); }
  /// Ends the play: drops a pending scheduled finish and returns the unit to the pool
  /// (or destroys it when the manager does not recycle).
  void OnAudioFinishPlaying();

  /// Timers, target following and fades, every frame.
  void Update() override;

  static void Register(TypeRegistry& r);

 private:
  void ApplyVolume();
  void Start_();
  void Stop_();

  std::shared_ptr<const boxer::AudioData> audioData;
  Ref<boxer::AudioSource> audioSource;
  Ref<Transform> target;
  float volume = 1;
  float dataVolume = 1;
  float fadeVolumeMultiplier = 1;
  float pitch = 1;
  float dataPitch = 1;
  float playingTimer = 0;
  float fadingOutTimer = 0;
  bool isFadingOut = false;
  float curDelay = 0;
};

}  // namespace boxer

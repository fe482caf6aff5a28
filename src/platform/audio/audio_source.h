#pragma once
/// A sound emitter on an object: plays a clip through a voice of the audio engine,
/// routed to a mixer group, flat or positioned relative to the AudioListener.
#include <memory>

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/component.h"

namespace boxer {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource() = default;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Changing the clip stops what is playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const AudioMixerGroup& outputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(AudioMixerGroup group);
  /// Linear amplitude factor, clamped to 0..1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// Playback speed factor; it also shifts the tone. Negative plays backwards.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  /// 0: heard the same everywhere; 1: fully positional. Clamped to 0..1.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  /// Distance (world units) up to which a positional sound is at full level.
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float d);
  /// Distance beyond which a positional sound gets no quieter.
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d);
  /// Start playing when the component is enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  /// Starts the clip from the set time (0 after a stop or an end). Does nothing without
  /// a clip, on a disabled source (logs a warning) or when the clip cannot be decoded
  /// (logs the decoder's error).
  void Play();
  /// Play after seconds of output time (real time, not scaled game time).
  void PlayDelayed(float seconds);
  /// Silences at once and rewinds to the start.
  void Stop();
  /// Playing or waiting out a start delay; false once a non-looping clip has ended.
  bool isPlaying() const;
  /// Play position in seconds of the clip.
  float time() const;
  void SetTime(float seconds);
  /// Play position in sample frames of the clip.
  int timeSamples() const;
  void SetTimeSamples(int samples);

  /// Sends the current level, pan, pitch, loop and group to the voice (the audio
  /// system calls it every frame for positional sources).
  void Sync();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(class TypeRegistry& r);

 private:
  /// The voice for the current audio engine, made on first need; null when the pool is out.
  VoiceId Voice();
  VoiceParams Params();
  void PlayAfter(double delaySeconds);

  std::shared_ptr<AudioClip> clip_;
  AudioMixerGroup group_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  bool playOnAwake_ = true;

  VoiceId voice_;
  uint64_t engineSerial_ = 0;
  bool warnedNoVoice_ = false;
};

}  // namespace boxer

/*
 * Plays a clip through one voice of the audio engine, taken when first needed and held until the
 * component is destroyed. The setters for how it sounds store their value and call Sync, which
 * passes the full parameter set to a playing voice; a start collects the same set through Params.
 * engineSerial_ records which engine voice_ belongs to and is compared before the handle is used,
 * because a handle from an earlier engine could match another source's voice in a new one.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/spatial.h"
#include "platform/content/reflect.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace boxer {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Assigning the clip already held leaves playback running; a different one stops it first.
  if (clip == clip_) return;
  if (isPlaying()) Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup group) {
  group_ = std::move(group);
  Sync();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
  Sync();
}

void AudioSource::SetPitch(float pitch) {
  // A negative pitch is kept, as it plays backwards; only NaN and the infinities fall back to 1.
  pitch_ = std::isfinite(pitch) ? pitch : 1.0f;
  Sync();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Sync();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Sync();
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = std::isnan(blend) ? 0.0f : Mathf::Clamp01(blend);
  Sync();
}

void AudioSource::SetMinDistance(float d) {
  minDistance_ = std::max(d, 0.0f);
  Sync();
}

void AudioSource::SetMaxDistance(float d) {
  maxDistance_ = std::max(d, 0.0f);
  Sync();
}

// Returns the held voice, or takes a new one if there is none or the engine changed. A failed try
// is repeated on the next call, but the warning is logged once per source.
VoiceId AudioSource::Voice() {
  AudioEngine& engine = AudioSystem::Get().engine();
  if (engineSerial_ == engine.serial() && engine.IsValid(voice_)) return voice_;
  voice_ = engine.CreateVoice();
  engineSerial_ = engine.serial();
  if (voice_.IsNull() && !warnedNoVoice_) {
    warnedNoVoice_ = true;
    Debug::LogWarning("AudioSource on \"" + gameObject().name() +
                      "\": every voice of the audio engine is taken; it stays silent");
  }
  return voice_;
}

VoiceParams AudioSource::Params() {
  AudioSystem& system = AudioSystem::Get();
  VoiceParams p;
  p.pitch = pitch_;
  p.loop = loop_;
  // Muting zeroes the gains and nothing else: the voice runs on, and unmuting brings back volume_.
  float level = mute_ ? 0.0f : volume_;
  StereoGain g;
  if (spatialBlend_ > 0.0f) {
    g = SpatialGains(transform().position(), spatialBlend_, system.listenerPose(), minDistance_,
                     maxDistance_);
  }
  p.gainL = g.left * level;
  p.gainR = g.right * level;
  p.group = group_.IsSet() ? group_.mixer->SlotFor(group_.index, system.engine()) : 0;
  return p;
}

void AudioSource::Play() {
  PlayAfter(0);
}

void AudioSource::PlayDelayed(float seconds) {
  PlayAfter(std::max(0.0f, seconds));
}

void AudioSource::PlayAfter(double delaySeconds) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on \"" + gameObject().name() +
                      "\": cannot play while disabled or inactive");
    return;
  }
  if (!clip_) return;
  // The data is loaded before a voice is requested, so a clip that fails to load takes none.
  if (!clip_->LoadAudioData()) {
    Debug::LogError(clip_->loadError().ToString());
    return;
  }
  VoiceId v = Voice();
  if (v.IsNull()) return;
  AudioEngine& engine = AudioSystem::Get().engine();
  // Play on a voice that is already playing restarts at 0. Otherwise it starts from the voice's
  // position, so a SetTimeSamples made before Play takes effect.
  double start = engine.IsPlaying(v) ? 0.0 : engine.Position(v);
  engine.Play(v, clip_, start, delaySeconds, Params());
  AudioSystem::Get().Track(*this);
}

void AudioSource::Stop() {
  AudioEngine& engine = AudioSystem::Get().engine();
  if (engineSerial_ == engine.serial()) engine.Stop(voice_);
}

bool AudioSource::isPlaying() const {
  AudioEngine& engine = AudioSystem::Get().engine();
  return engineSerial_ == engine.serial() && engine.IsPlaying(voice_);
}

int AudioSource::timeSamples() const {
  AudioEngine& engine = AudioSystem::Get().engine();
  // This only reads: a source last used with another engine reports 0 and takes no voice.
  if (engineSerial_ != engine.serial()) return 0;
  return int(engine.Position(voice_));
}

float AudioSource::time() const {
  if (!clip_ || clip_->frequency() <= 0) return 0.0f;
  return float(timeSamples()) / float(clip_->frequency());
}

// Takes a voice if needed, so the position can be set before the first Play. In a clip of 1000
// frames, 5000 becomes 999 and -5 becomes 0; without a clip the position is 0.
void AudioSource::SetTimeSamples(int samples) {
  VoiceId v = Voice();
  if (v.IsNull()) return;
  int last = clip_ ? std::max(0, clip_->samples() - 1) : 0;
  AudioSystem::Get().engine().Seek(v, double(std::clamp(samples, 0, last)));
}

void AudioSource::SetTime(float seconds) {
  if (!clip_) return;
  SetTimeSamples(int(std::floor(std::max(0.0f, seconds) * float(clip_->frequency()))));
}

// Nothing is sent while the voice is not playing, as the next start builds its parameters afresh.
void AudioSource::Sync() {
  AudioEngine& engine = AudioSystem::Get().engine();
  if (engineSerial_ != engine.serial() || !engine.IsPlaying(voice_)) return;
  engine.SetParams(voice_, Params());
}

void AudioSource::OnEnable() {
  // This happens on every enable, not just the first.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  AudioEngine& engine = AudioSystem::Get().engine();
  if (engineSerial_ == engine.serial()) engine.ReleaseVoice(voice_);
  voice_ = {};
}

// Properties are bound to the setters, so values set through the registry get the same limits as
// those set from code.
void AudioSource::Register(TypeRegistry& r) {
  RegisterComponent<AudioSource>(r, "AudioSource")
      .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Property("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup,
                &AudioSource::SetOutputAudioMixerGroup)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
      .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
      .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
      .Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend)
      .Property("minDistance", &AudioSource::minDistance, &AudioSource::SetMinDistance)
      .Property("maxDistance", &AudioSource::maxDistance, &AudioSource::SetMaxDistance)
      .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("PlayDelayed", &AudioSource::PlayDelayed)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace boxer

/*
 * Runs one reusable sound. SetAudioData draws the values for a play and sets up the source, Start_
 * starts it and schedules the finish, and Update follows the target and steps the fades.
 * OnAudioFinishPlaying returns the unit to the manager's idle queue or destroys it. Loudness is
 * the product of the drawn volume, the fade multiplier and the caller's volume, so a change to one
 * leaves the others intact.
 */
#include "audio/audio_unit.h"

#include <cmath>

#include "audio/audio_data.h"
#include "audio/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/random_source.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace boxer {

AudioSource* AudioUnit::AudioSource() {
  // Looked up on first use and then kept. The boxer:: prefix is needed because this method hides
  // the class of the same name.
  if (!audioSource) audioSource = Ref<boxer::AudioSource>(GetComponent<boxer::AudioSource>());
  return audioSource.Get();
}

void AudioUnit::ApplyVolume() {
  // A drawn volume of 0.8, a fade at 0.5 and a caller's volume of 0.5 give 0.2.
  if (boxer::AudioSource* s = AudioSource())
    s->SetVolume(dataVolume * fadeVolumeMultiplier * volume);
}

float AudioUnit::Volume() {
  boxer::AudioSource* s = AudioSource();
  // This is the source's resulting level, not the factor last given to SetVolume.
  return s ? s->volume() : 0.0f;
}

void AudioUnit::SetVolume(float v) {
  volume = v;
  ApplyVolume();
}

void AudioUnit::SetPitch(float p) {
  pitch = p;
  if (boxer::AudioSource* s = AudioSource()) s->SetPitch(dataPitch * pitch);
}

Vector3 AudioUnit::Position() const {
  return transform().position();
}

void AudioUnit::SetPosition(Vector3 p) {
  transform().SetPosition(p);
}

bool AudioUnit::IsPlaying() {
  boxer::AudioSource* s = AudioSource();
  return s && s->isPlaying();
}

void AudioUnit::SetAudioData(std::shared_ptr<const boxer::AudioData> d) {
  audioData = std::move(d);
  if (!audioData) return;
  const boxer::AudioData& data = *audioData;
  dataVolume = data.Volume();
  // Drawn once per definition set and kept, so a later SetPitch scales the same draw instead of
  // making a new one.
  dataPitch = data.pitch + Random::Range(-data.pitchVariant, data.pitchVariant);
  boxer::AudioSource* s = AudioSource();
  if (!s) return;
  s->SetClip(data.Clip());
  s->SetPitch(dataPitch * pitch);
  s->SetLoop(data.loop);
  s->SetSpatialBlend(data.spatialBlend);
  int samples = s->clip() ? s->clip()->samples() : 0;
  // The clip must already be set, since its length bounds the start. A draw of 0.25 in a clip of
  // 44100 samples starts at sample 11025; without a clip the start is 0.
  s->SetTimeSamples(data.randomStartPos ? int(std::floor(Random::Value() * float(samples))) : 0);
  // Silences the unit ahead of the SetVolume that the manager calls before starting it.
  if (data.fade.x > 0) fadeVolumeMultiplier = 0;
  // Reads the existing handle rather than Instance(), so setting data does not create a manager.
  if (AudioManager* m = AudioManager::instance.Get()) {
    switch (data.mixerGroup) {
      case MixerGroup::SoundFX:
        s->SetOutputAudioMixerGroup(m->soundFxMixerGroup);
        break;
      case MixerGroup::Music:
        s->SetOutputAudioMixerGroup(m->bgmMixerGroup);
        break;
      case MixerGroup::UI:
        s->SetOutputAudioMixerGroup(m->uiMixerGroup);
        break;
      case MixerGroup::Env:
        s->SetOutputAudioMixerGroup(m->envMixerGroup);
        break;
      case MixerGroup::OverlayMusic:
        s->SetOutputAudioMixerGroup(m->overlayBgmMixerGroup);
        break;
      default:
        break;  // an unknown group keeps the previous routing
    }
  }
}

void AudioUnit::SetIsPlaying(bool value) {
  if (value) {
    Start_();
  } else {
    Stop_();
  }
}

void AudioUnit::Start_() {
  if (!audioData) return;
  // A fade-in opens from silence; starting at 1 would sound one block at full
  // level before the first frame step lowers it.
  fadeVolumeMultiplier = audioData->fade.x > 0 ? 0.0f : 1.0f;
  // A reused unit still holds the timers and fade state of its last play, so they are cleared
  // here.
  playingTimer = 0;
  isFadingOut = false;
  fadingOutTimer = 0;
  ApplyVolume();
  curDelay = audioData->Delay();
  boxer::AudioSource* s = AudioSource();
  if (s) {
    s->SetEnabled(true);
    s->PlayDelayed(curDelay);
    // The finish comes when the whole clip has played at the source's speed; a clip
    // at pitch 0 does not advance, so like a loop it only ends when stopped.
    float speed = std::fabs(s->pitch());
    if (!s->loop() && s->clip() && speed > 0.0f) {
      // A 2 s clip at pitch 0.5 with a delay of 0.3 s finishes after 4.3 s.
      Invoke("OnAudioFinishPlaying", curDelay + s->clip()->length() / speed);
    }
  }
  if (AudioManager* m = AudioManager::instance.Get()) {
    transform().SetParent(m->playingArea.Get(), true);
  }
}

void AudioUnit::Stop_() {
  if (audioData && audioData->fade.y > 0) {
    // With a fade-out the sound goes on for now; Update lowers it and finishes the unit when the
    // fade is over.
    isFadingOut = true;
    fadingOutTimer = 0;
    return;
  }
  OnAudioFinishPlaying();
  if (boxer::AudioSource* s = AudioSource()) s->Stop();
}

void AudioUnit::OnAudioFinishPlaying() {
  // Drops the finish scheduled by Start_. Left pending after an early stop, it could end the
  // unit's next play.
  CancelInvoke();
  id = -1;
  target.Reset();
  AudioManager* m = AudioManager::instance.Get();
  if (m && !m->enableRecycle) {
    Destroy(gameObject());
    return;
  }
  if (boxer::AudioSource* s = AudioSource()) s->SetEnabled(false);
  if (m) {
    // Joins at the back while the manager takes from the front, so units are reused in the order
    // they fell idle.
    m->idleAudioUnits.push_back(Ref<AudioUnit>(this));
    transform().SetParent(m->idleArea.Get(), true);
  }
}

void AudioUnit::Update() {
  if (!audioData) return;
  boxer::AudioSource* s = AudioSource();
  if (!s) return;
  const boxer::AudioData& data = *audioData;
  const float dt = Time::deltaTime();
  if (s->isPlaying()) {
    playingTimer += dt;
    if (Transform* t = target.Get()) SetPosition(t->position());
    if (data.fade.x > 0 && playingTimer < data.fade.x) {
      // With a fade-in of 2 s, 0.5 s of playing gives a multiplier of 0.25.
      fadeVolumeMultiplier = playingTimer / data.fade.x;
      ApplyVolume();
    }
  }
  // A loop has no natural end to fade towards, so it fades out only through Stop_.
  if (data.fade.y > 0 && !data.loop) {
    float length = s->clip() ? s->clip()->length() : 0.0f;
    // A 10 s clip with a 2 s fade-out begins to fade once its position reaches 8 s.
    if (length - s->time() <= data.fade.y) isFadingOut = true;
  }
  if (s->isPlaying() && isFadingOut) {
    fadingOutTimer += dt;
    // Half a second into a 2 s fade gives 0.75. Both places that set isFadingOut check first that
    // fade.y is above 0, as this division needs.
    fadeVolumeMultiplier = (data.fade.y - fadingOutTimer) / data.fade.y;
    ApplyVolume();
    if (fadingOutTimer >= data.fade.y) {
      isFadingOut = false;
      fadingOutTimer = 0;
      OnAudioFinishPlaying();
      s->Stop();
    }
  }
}

void AudioUnit::Register(TypeRegistry& r) {
  // OnAudioFinishPlaying is registered under the same name that Start_ gives to Invoke; keep the
  // two alike when renaming.
  RegisterComponent<AudioUnit>(r, "AudioUnit")
      .Field("id", &AudioUnit::id)
      .Method("Play", &AudioUnit::Play)
      .Method("Stop", &AudioUnit::Stop)
      .Method("OnAudioFinishPlaying", &AudioUnit::OnAudioFinishPlaying);
}

}  // namespace boxer

/*
 * Turns a sound definition into concrete values for one play: each call draws afresh from the
 * definition's ranges, so a caller that needs a value twice must keep it. The Play methods hand
 * the definition itself to the audio manager, whose unit does the drawing.
 */
#include "audio/audio_data.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/reflect.h"
#include "platform/core/random_source.h"
#include "platform/math/mathf.h"

namespace boxer {

std::shared_ptr<AudioClip> AudioData::Clip() const {
  int index = Random::Range(0, int(clips.size()));
  // With no clips the range is 0 to 0, and the index that comes back fails this test.
  if (index < 0 || index >= int(clips.size())) return nullptr;
  return clips[size_t(index)];
}

float AudioData::Volume() const {
  // A volume of 0.9 with a draw of +0.15 makes 1.05 and is clamped to 1.
  return Mathf::Clamp01(volume + Random::Range(-volumeVariant, volumeVariant));
}

float AudioData::Pitch() const {
  // A pitch of 0.2 with a variant of 0.5 can come out as low as -0.3.
  return pitch + Random::Range(-pitchVariant, pitchVariant);
}

float AudioData::Delay() const {
  return Random::Range(delay.x, delay.y);
}

AudioUnit* AudioData::Play() const {
  AudioManager* manager = AudioManager::Instance();
  // Locking the weak pointer gives null for an object no shared pointer owns, where
  // shared_from_this would throw. The manager answers null data with null.
  return manager ? manager->Play(weak_from_this().lock()) : nullptr;
}

AudioUnit* AudioData::Play(Vector3 position) const {
  AudioManager* manager = AudioManager::Instance();
  return manager ? manager->Play(weak_from_this().lock(), position, 1.0f) : nullptr;
}

float AudioData::Length() const {
  float longest = 0;
  for (const auto& clip : clips)
    if (clip) longest = std::max(longest, clip->length());
  return longest;
}

void AudioData::Register(TypeRegistry& r) {
  RegisterEnum<MixerGroup>(
      r, "MixerGroup", {{"SoundFX", 0}, {"Music", 1}, {"UI", 2}, {"Env", 3}, {"OverlayMusic", 4}});
  RegisterAsset<AudioData>(r, "AudioData")
      // A definition without clips would take a pooled unit on every play and never give it back.
      .Field("clips", &AudioData::clips, NotEmpty<decltype(AudioData::clips)>())
      .Field("volume", &AudioData::volume, Between<float>(0, 1))
      .Field("volumeVariant", &AudioData::volumeVariant, Between<float>(0, 1))
      .Field("pitch", &AudioData::pitch, Between<float>(0, 2))
      .Field("pitchVariant", &AudioData::pitchVariant, Between<float>(0, 1))
      .Field("mixerGroup", &AudioData::mixerGroup)
      .Field("loop", &AudioData::loop)
      .Field("randomStartPos", &AudioData::randomStartPos)
      .Field("delay", &AudioData::delay)
      .Field("fade", &AudioData::fade)
      .Field("spatialBlend", &AudioData::spatialBlend)
      .Source("Length", &AudioData::Length);
}

}  // namespace boxer

/*
 * Lets OriginValueTween drive an audio source's volume. With multiplier set and an own volume of
 * 0.5, a value of 2 writes 1.
 */
#include "tween/tween_audio_volume.h"

#include "platform/audio/audio_source.h"

namespace boxer {

void TweenAudioVolume::Awake() {
  audioSource = GetComponent<AudioSource>();
}

bool TweenAudioVolume::HasTarget() const {
  return audioSource.Get() != nullptr;
}
float TweenAudioVolume::ReadTarget() const {
  return audioSource.Get()->volume();
}
void TweenAudioVolume::WriteTarget(float volume) {
  audioSource.Get()->SetVolume(volume);
}

}  // namespace boxer

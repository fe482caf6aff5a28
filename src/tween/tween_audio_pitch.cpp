/*
 * Lets OriginValueTween drive an audio source's pitch. With relative set and an own pitch of 1, a
 * value of 2 writes 3.
 */
#include "tween/tween_audio_pitch.h"

#include "platform/audio/audio_source.h"

namespace boxer {

void TweenAudioPitch::Awake() {
  audioSource = GetComponent<AudioSource>();
}

bool TweenAudioPitch::HasTarget() const {
  return audioSource.Get() != nullptr;
}
float TweenAudioPitch::ReadTarget() const {
  return audioSource.Get()->pitch();
}
void TweenAudioPitch::WriteTarget(float pitch) {
  audioSource.Get()->SetPitch(pitch);
}

}  // namespace boxer

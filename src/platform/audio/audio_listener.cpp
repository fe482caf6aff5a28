/*
 * Hands the component to the audio system as its listener on enable and asks for its removal on
 * disable.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/content/reflect.h"

namespace boxer {

void AudioListener::OnEnable() {
  AudioSystem::Get().SetListener(this);
}

void AudioListener::OnDisable() {
  AudioSystem::Get().ClearListener(this);
}

void AudioListener::Register(TypeRegistry& r) {
  RegisterComponent<AudioListener>(r, "AudioListener");
}

}  // namespace boxer

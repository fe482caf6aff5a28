/*
 * Once a frame, gives the engine the listener's pose, re-syncs playing sources that are
 * positional, then advances the engine. Sources join the list through Track and leave when that
 * pass finds them gone or stopped. UseDevice swaps the whole engine and empties the list.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace boxer {

AudioSystem::AudioSystem()
    : engine_(std::make_unique<AudioEngine>(std::make_unique<NullAudioDevice>())) {
  AudioEngine::SetCurrent(engine_.get());
  playing_.reserve(256);
}

AudioSystem::~AudioSystem() {
  // Another engine may have become current since; that one stays in place.
  if (&AudioEngine::Current() == engine_.get()) AudioEngine::SetCurrent(nullptr);
}

AudioSystem& AudioSystem::Get() {
  return Engine::Current().System<AudioSystem>();
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
  auto next = std::make_unique<AudioEngine>(std::move(device));
  // Made current before the assignment below destroys the old engine, so the current pointer is
  // not left dangling.
  AudioEngine::SetCurrent(next.get());
  engine_ = std::move(next);
  playing_.clear();
}

ListenerPose AudioSystem::listenerPose() const {
  AudioListener* l = listener_.Get();
  if (!l || !l->isActiveAndEnabled()) return {};
  return {l->transform().position(), l->transform().right(), true};
}

void AudioSystem::SetListener(AudioListener* listener) {
  listener_ = Ref<AudioListener>(listener);
}

void AudioSystem::ClearListener(AudioListener* listener) {
  // A listener that was already replaced must not clear its successor.
  if (listener_.Get() == listener) listener_.Reset();
}

void AudioSystem::Track(AudioSource& source) {
  Ref<AudioSource> ref(source);
  if (std::find(playing_.begin(), playing_.end(), ref) == playing_.end()) playing_.push_back(ref);
}

void AudioSystem::OnLateUpdate() {
  engine_->SetListener(listenerPose());
  // Compacts in place, keeping order: with B stopped, A B C becomes A C.
  size_t keep = 0;
  for (size_t i = 0; i < playing_.size(); ++i) {
    AudioSource* s = playing_[i].Get();
    if (!s || !s->isPlaying()) continue;
    // Positional sound follows its source and the listener as they move.
    if (s->spatialBlend() > 0.0f) s->Sync();
    playing_[keep++] = playing_[i];
  }
  playing_.resize(keep);
  engine_->Update(Time::unscaledDeltaTime());
}

}  // namespace boxer

/*
 * Plays sound definitions on reusable audio units. Play takes an idle unit, or makes one from the
 * template, then hands it the definition, volume and position before starting it; a finished unit
 * puts itself back in idleAudioUnits. PlayQueued only stores a request, which Update later passes
 * to the same Play. The volume setters keep the setting and write it to the mixer in decibels.
 */
#include "audio/audio_manager.h"

#include <algorithm>

#include "audio/audio_category.h"
#include "audio/audio_data.h"
#include "audio/audio_unit.h"
#include "platform/audio/audio_mixer.h"
#include "platform/content/content_loader.h"
#include "platform/content/reflect.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/object_pool.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "run/singleton.h"

namespace boxer {

Ref<AudioManager> AudioManager::instance;

AudioManager* AudioManager::Instance() {
  return ServiceInstance(instance, "SYS Audio Manager", "AudioManager");
}

void AudioManager::Awake() {
  // The manager that woke last holds the handle.
  instance = Ref<AudioManager>(this);
  idleAudioUnits.clear();
}

namespace {
// More units than ever sound at once in a level: new units come from copies
// made ahead, so a sound in play makes no object.
constexpr int kUnitsWarm = 24;
}  // namespace

void AudioManager::Start() {
  // On the first frame the manager already lives in the scene that survives
  // loads, so its units' copies wait there too.
  if (GameObject* tpl = audioUnitTemplate.Get())
    gameObject().scene().Extension<ObjectPool>().Warm(*tpl, kUnitsWarm);
  // Units may have been made before Start, so their number is added to the room reserved.
  audioUnits.reserve(audioUnits.size() + kUnitsWarm);
  idleAudioUnits.reserve(kUnitsWarm);
  // One extra place, because PlayQueued still accepts a request when exactly playQueueMaxLength
  // wait. The max keeps a negative setting from becoming a huge size.
  playQueue.reserve(size_t(std::max(playQueueMaxLength, 0)) + 1);
  for (const Ref<Transform>& area : {playingArea, idleArea})
    if (Transform* t = area.Get()) t->ReserveChildren(kUnitsWarm);
}

void AudioManager::OnDestroy() {
  // A stale handle must not outlive the engine it was made in.
  ForgetInstance(instance, this);
}

AudioUnit* AudioManager::Play(std::shared_ptr<const AudioData> data) {
  return Play(std::move(data), Vector3::zero(), 1.0f);
}

AudioUnit* AudioManager::Play(std::shared_ptr<const AudioData> data, float volume) {
  return Play(std::move(data), Vector3::zero(), volume);
}

AudioUnit* AudioManager::Play(std::shared_ptr<const AudioData> data, Vector3 position,
                              float volume) {
  if (!data) return nullptr;
  AudioUnit* unit = GetIdleAudioUnit();
  if (!unit) return nullptr;
  // The definition must be set before the start, which does nothing without one and reads its
  // fades and delay. Volume and position also go in first, so the sound begins with them.
  unit->SetAudioData(std::move(data));
  unit->SetVolume(volume);
  unit->SetPosition(position);
  unit->SetIsPlaying(true);
  return unit;
}

AudioUnit* AudioManager::Play(const std::string& name) {
  if (!category) return nullptr;
  // An unknown name gives null data, which Play turns into a null unit.
  return Play((*category)[name]);
}

void AudioManager::PlayQueued(Vector3 position, std::shared_ptr<const AudioData> data,
                              float volume) {
  // With a limit of 3, a fourth request is still taken and a fifth is dropped. A negative limit
  // drops every request.
  if (int(playQueue.size()) > playQueueMaxLength) return;
  // Only x and y are kept; Update plays the request at z = 0.
  playQueue.push_back({Vector2{position.x, position.y}, std::move(data), volume});
}

AudioUnit* AudioManager::GetIdleAudioUnit() {
  while (enableRecycle && !idleAudioUnits.empty()) {
    Ref<AudioUnit> unit = idleAudioUnits.front();
    // The handle is copied out before its slot is popped.
    idleAudioUnits.pop_front();
    if (AudioUnit* u = unit.Get()) return u;  // skip units destroyed from outside
  }
  GameObject* tpl = audioUnitTemplate.Get();
  if (!tpl) {
    Debug::LogError("AudioManager: no audio unit template to make a unit from");
    return nullptr;
  }
  GameObject* made = gameObject().scene().Extension<ObjectPool>().Take(*tpl, nullptr);
  AudioUnit* unit = made ? made->GetComponent<AudioUnit>() : nullptr;
  if (!unit) {
    Debug::LogError("AudioManager: the audio unit template has no AudioUnit");
    // An object without an AudioUnit is of no use here and would otherwise stay in the scene.
    if (made) Destroy(*made);
    return nullptr;
  }
  audioUnits.push_back(Ref<AudioUnit>(unit));
  return unit;
}

int AudioManager::NextAudioID() {
  return ++audioID;
}

void AudioManager::SetLevel(const char* parameter, float v) {
  if (!audioMixer) return;
  // 0 gives -70 dB, 0.5 gives -35 dB and 1 gives 0 dB. A setting of 1.5 also gives 0 dB, though
  // the getter still returns 1.5.
  float db = -70.0f + 70.0f * Mathf::Clamp01(v);
  if (!audioMixer->SetFloat(parameter, db)) {
    Debug::LogWarning(std::string("AudioManager: the mixer exposes no \"") + parameter + "\"");
  }
}

void AudioManager::SetMusicVolume(float v) {
  // Stored before the mixer is touched, so the setting is kept even without a mixer.
  musicVolume = v;
  SetLevel("Music Volume", v);
  SetLevel("Overlay Music Volume", v);
}

void AudioManager::SetSfxVolume(float v) {
  sfxVolume = v;
  SetLevel("Sound FX Volume", v);
  SetLevel("UI Volume", v);
}

void AudioManager::SetEnvVolume(float v) {
  envVolume = v;
  SetLevel("Env Volume", v);
}

void AudioManager::Update() {
  // The timer stands still while nothing waits, so a request after a quiet spell doesn't gain from
  // the time gone by.
  if (playQueue.empty()) return;
  playQueueTimer += Time::deltaTime();
  if (playQueueTimer < playQueueGap) return;
  // Time beyond the gap is dropped. With a gap of 0.1 s and frames of 0.04 s, a play starts on
  // each third frame.
  playQueueTimer = 0;
  // Moved out before the pop, so the request outlives its slot while Play uses it.
  PlayQueueInfo entry = std::move(playQueue.front());
  playQueue.pop_front();
  Play(std::move(entry.audioData), Vector3{entry.pos.x, entry.pos.y, 0}, entry.volume);
}

void AudioManager::Register(TypeRegistry& r) {
  // The unit lists and the play queue are run-time state and are not registered. The volumes are
  // properties, so writing them goes through the setters and reaches the mixer.
  RegisterComponent<AudioManager>(r, "AudioManager")
      .Field("category", &AudioManager::category)
      .Field("enableRecycle", &AudioManager::enableRecycle)
      .Field("playingArea", &AudioManager::playingArea)
      .Field("idleArea", &AudioManager::idleArea)
      .Field("audioMixer", &AudioManager::audioMixer)
      .Field("soundFxMixerGroup", &AudioManager::soundFxMixerGroup)
      .Field("uiMixerGroup", &AudioManager::uiMixerGroup)
      .Field("bgmMixerGroup", &AudioManager::bgmMixerGroup)
      .Field("overlayBgmMixerGroup", &AudioManager::overlayBgmMixerGroup)
      .Field("envMixerGroup", &AudioManager::envMixerGroup)
      .Field("audioUnitTemplate", &AudioManager::audioUnitTemplate)
      .Field("playQueueGap", &AudioManager::playQueueGap)
      .Field("playQueueMaxLength", &AudioManager::playQueueMaxLength)
      .Property("MusicVolume", &AudioManager::MusicVolume, &AudioManager::SetMusicVolume)
      .Property("SfxVolume", &AudioManager::SfxVolume, &AudioManager::SetSfxVolume)
      .Property("EnvVolume", &AudioManager::EnvVolume, &AudioManager::SetEnvVolume);
}

}  // namespace boxer

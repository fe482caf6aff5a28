#include "audio/level_music.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_data.h"
#include "audio/audio_manager.h"
#include "audio/audio_unit.h"
#include "platform/content/reflect.h"
#include "platform/core/time.h"
#include "run/run_events.h"

namespace boxer {
namespace {

bool SameSound(const AudioData* a, const AudioData* b) {
  return a == b || (a && b && !a->assetPath().empty() && a->assetPath() == b->assetPath());
}

}  // namespace

void LevelMusic::Awake() {
  RunEvents::Current().Subscribe<LevelMusic, &LevelMusic::OnRunEvent>(*this);
}

AudioUnit* LevelMusic::Unit() const {
  AudioUnit* u = unit_.Get();
  // A finished unit is handed out again: its id tells whether it still plays ours.
  return u && u->id == unitId_ ? u : nullptr;
}

void LevelMusic::Start() {
  AudioManager* manager = AudioManager::Instance();
  if (!manager || !music) return;
  bool adopted = false;
  for (const Ref<AudioUnit>& r : manager->audioUnits) {
    AudioUnit* u = r.Get();
    if (!u || u->id == -1 || !u->IsPlaying() || !u->AudioData()) continue;
    if (!adopted && SameSound(u->AudioData().get(), music.get())) {
      // The loop from before the restart: it was under an end page, so it rises again.
      adopted = true;
      unit_ = r;
      unitId_ = u->id;
      level_ = duckVolume;
      target_ = 1;
      Apply();
    } else if (u->AudioData()->mixerGroup == MixerGroup::Music) {
      u->Stop();  // another level's music gives way, with its fade-out
    }
  }
  if (adopted) return;
  AudioUnit* u = manager->Play(music);
  if (!u) return;
  u->id = manager->NextAudioID();
  unit_ = Ref<AudioUnit>(u);
  unitId_ = u->id;
  level_ = target_ = 1;
}

void LevelMusic::OnRunEvent(const RunEvent& event) {
  if (event.kind == RunEventKind::Win || event.kind == RunEventKind::Death) target_ = duckVolume;
}

void LevelMusic::Update() {
  if (level_ == target_) return;
  // Unscaled, so the music still settles while the game is paused.
  float step = duckTime > 0 ? Time::unscaledDeltaTime() * std::fabs(1 - duckVolume) / duckTime : 0;
  if (!(step > 0)) level_ = target_;
  level_ = level_ < target_ ? std::min(target_, level_ + step) : std::max(target_, level_ - step);
  Apply();
}

void LevelMusic::Apply() {
  if (AudioUnit* u = Unit()) u->SetVolume(level_);
}

void LevelMusic::Register(TypeRegistry& r) {
  RegisterComponent<LevelMusic>(r, "LevelMusic")
      .Field("music", &LevelMusic::music)
      .Field("duckVolume", &LevelMusic::duckVolume)
      .Field("duckTime", &LevelMusic::duckTime);
}

}  // namespace boxer

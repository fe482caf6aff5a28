/*
 * Registers the game's sound types by calling each class's own Register in turn; the MixerGroup
 * enum comes with AudioData.
 */
#include "audio/audio_types.h"

#include "audio/audio_category.h"
#include "audio/audio_data.h"
#include "audio/audio_manager.h"
#include "audio/audio_unit.h"
#include "audio/level_music.h"
#include "audio/run_sounds.h"

namespace boxer {

void RegisterGameAudioTypes(TypeRegistry& r) {
  AudioData::Register(r);
  AudioCategory::Register(r);
  AudioUnit::Register(r);
  AudioManager::Register(r);
  LevelMusic::Register(r);
  RunSounds::Register(r);
}

}  // namespace boxer

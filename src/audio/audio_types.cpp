#include "audio/audio_types.h"

#include "audio/audio_category.h"
#include "audio/audio_data.h"
#include "audio/audio_manager.h"
#include "audio/audio_unit.h"

namespace boxer {

void RegisterGameAudioTypes(TypeRegistry& r) {
  AudioData::Register(r);
  AudioCategory::Register(r);
  AudioUnit::Register(r);
  AudioManager::Register(r);
}

}  // namespace boxer

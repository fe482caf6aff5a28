/*
 * Looks up sound definitions by name or index and loads the clips of the listed ones ahead of
 * play.
 */
#include "audio/audio_category.h"

#include "audio/audio_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/reflect.h"
#include "platform/core/debug_log.h"

namespace boxer {

std::shared_ptr<AudioData> AudioCategory::operator[](const std::string& name) const {
  // A missing name must not add an entry, as the map's own subscript would.
  auto it = audioDataDictionary.find(name);
  return it != audioDataDictionary.end() ? it->second : nullptr;
}

std::shared_ptr<AudioData> AudioCategory::operator[](int id) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (id < 0 || id >= int(audioDataList.size())) return nullptr;
  return audioDataList[size_t(id)];
}

void AudioCategory::Load() {
  if (isAudioClipsLoaded) return;
  for (const auto& data : audioDataList) {
    if (!data) continue;
    for (const auto& clip : data->clips) {
      if (clip && !clip->LoadAudioData()) Debug::LogError(clip->loadError().ToString());
    }
  }
  // Set even if some clips failed: each failure is logged, and later calls do not retry it.
  isAudioClipsLoaded = true;
}

void AudioCategory::Register(TypeRegistry& r) {
  RegisterAsset<AudioCategory>(r, "AudioCategory")
      .Field("hitMarker", &AudioCategory::hitMarker)
      .Field("killMarker", &AudioCategory::killMarker)
      .Field("audioDataList", &AudioCategory::audioDataList)
      .Field("audioDataDictionary", &AudioCategory::audioDataDictionary);
}

}  // namespace boxer

#include "platform/audio/audio_module.h"

#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/content/asset_cache.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"

namespace boxer {

void RegisterAudioTypes(TypeRegistry& r) {
  RegisterRecord<MixerGroupSettings>(r, "MixerGroupSettings")
      .Field("name", &MixerGroupSettings::name)
      .Field("parent", &MixerGroupSettings::parent)
      .Field("volume", &MixerGroupSettings::volume);
  RegisterRecord<ExposedParameterSettings>(r, "ExposedParameterSettings")
      .Field("name", &ExposedParameterSettings::name)
      .Field("group", &ExposedParameterSettings::group);
  RegisterAsset<AudioMixer>(r, "AudioMixer")
      .Field("groups", &AudioMixer::groups)
      .Field("exposed", &AudioMixer::exposed);
  AudioSource::Register(r);
  AudioListener::Register(r);
}

void InstallAudio(Engine& engine) {
  auto loadClip = [](const std::string& fullPath, std::string& error) -> std::shared_ptr<Asset> {
    ClipLoadResult r = AudioClip::Load(fullPath);
    if (!r) {
      // The message may be shown at the referring file's place, so it names the sound.
      std::filesystem::path rel =
          std::filesystem::path(fullPath).lexically_relative(Engine::Current().config().contentDir);
      std::string shown = rel.empty() || *rel.begin() == ".." ? fullPath : rel.generic_string();
      error = "sound \"" + shown + "\": " + r.problem;
      return nullptr;
    }
    return r.clip;
  };
  AssetCache& assets = engine.System<AssetCache>();
  assets.RegisterLoader(".wav", loadClip);
  assets.RegisterLoader(".ogg", loadClip);
  engine.System<AudioSystem>();
}

}  // namespace boxer

/*
 * Connects audio to the rest of the engine: one function describes the content types to the
 * registry, the other adds the clip loaders and the audio system.
 */
#include "platform/audio/audio_module.h"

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
  // Turns the clip's load result into one for the Asset base, so the same function can be
  // registered for both extensions.
  auto loadClip = [](const std::string& fullPath) -> LoadResult<Asset> {
    return AudioClip::Load(fullPath);
  };
  AssetCache& assets = engine.System<AssetCache>();
  assets.RegisterLoader(".wav", "sound", loadClip);
  assets.RegisterLoader(".ogg", "sound", loadClip);
  // Called for its effect of making the system; the returned value is not needed here.
  engine.System<AudioSystem>();
}

}  // namespace boxer

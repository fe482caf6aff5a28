#pragma once
/// Sets the audio module up in an engine.
namespace boxer {

class Engine;
class TypeRegistry;

/// Registers AudioSource, AudioListener and the AudioMixer asset with its records.
void RegisterAudioTypes(TypeRegistry& r);
/// Lets the asset cache load .wav and .ogg files as clips and makes the audio system.
/// Call after the content loader is installed.
void InstallAudio(Engine& engine);

}  // namespace boxer

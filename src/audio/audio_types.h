#pragma once
namespace boxer {

class TypeRegistry;

/// Registers the game's sound types: MixerGroup, AudioData, AudioCategory,
/// AudioManager and AudioUnit. The engine's audio types must be registered first.
void RegisterGameAudioTypes(TypeRegistry& r);

}  // namespace boxer

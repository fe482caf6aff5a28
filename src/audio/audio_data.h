#pragma once
/// A sound definition: interchangeable clips and the ranges each play draws its
/// volume, pitch and start delay from, with routing, looping and fades. Shared by
/// every component and sound that refers to it; nothing writes to it at run time.
#include <memory>
#include <vector>

#include "audio/mixer_group.h"
#include "platform/content/data_asset.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace boxer {

class AudioClip;
class AudioUnit;
class TypeRegistry;

class AudioData : public DataAsset, public std::enable_shared_from_this<AudioData> {
 public:
  std::vector<std::shared_ptr<AudioClip>> clips;
  float volume = 1;
  float volumeVariant = 0;
  float pitch = 1;
  float pitchVariant = 0;
  MixerGroup mixerGroup = MixerGroup::SoundFX;
  bool loop = false;
  bool randomStartPos = false;
  Vector2 delay{0, 0};  // shortest, longest start delay in seconds
  Vector2 fade{0, 0};   // fade-in, fade-out time in seconds
  float spatialBlend = 1;

  /// A clip drawn at random; null when there are none.
  std::shared_ptr<AudioClip> Clip() const;
  /// volume plus a draw in ±volumeVariant, clamped to 0..1.
  float Volume() const;
  /// pitch plus a draw in ±pitchVariant; not clamped, so it can be negative.
  float Pitch() const;
  /// A start delay in seconds drawn between delay.x and delay.y.
  float Delay() const;
  /// Seconds the longest clip lasts at pitch 1; 0 without clips (a duration
  /// source for tweens that should last as long as the sound).
  float Length() const;

  /// Plays this definition at the world origin through the audio manager. The unit is
  /// valid this frame only; null when there is no manager or this was not made shared.
  AudioUnit* Play() const;
  /// As Play(), at a world position.
  AudioUnit* Play(Vector3 position) const;

  static void Register(TypeRegistry& r);
};

}  // namespace boxer

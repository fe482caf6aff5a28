#pragma once
/// Drives the volume of the audio source on its object between an in and an out
/// value; relative adds the value to the source's own volume, multiplier scales it.
#include "platform/core/ref.h"
#include "tween/origin_value_tween.h"

namespace boxer {

class AudioSource;

class TweenAudioVolume : public OriginValueTween<TweenAudioVolume> {
 public:
  TweenAudioVolume() : OriginValueTween({.valueIn = 2, .valueOut = 1}) {}

  void Awake() override;

 private:
  friend OriginValueTween;
  bool HasTarget() const;
  float ReadTarget() const;
  void WriteTarget(float volume);

  Ref<AudioSource> audioSource;
};

}  // namespace boxer

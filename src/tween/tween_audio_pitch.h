#pragma once
/// Drives the pitch of the audio source on its object between an in and an out
/// value; relative adds the value to the source's own pitch, multiplier scales it.
#include "platform/core/ref.h"
#include "tween/origin_value_tween.h"

namespace boxer {

class AudioSource;

class TweenAudioPitch : public OriginValueTween<TweenAudioPitch> {
 public:
  TweenAudioPitch() : OriginValueTween({.valueIn = 2, .valueOut = 1}) {}

  void Awake() override;

 private:
  friend OriginValueTween;
  bool HasTarget() const;
  float ReadTarget() const;
  void WriteTarget(float pitch);

  Ref<AudioSource> audioSource;
};

}  // namespace boxer

#pragma once
/// Drives the pitch of the audio source on its object between an in and an out
/// value; relative adds the value to the source's own pitch, multiplier scales it.
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"
#include "tween/external_time_delegate.h"

namespace boxer {

class AudioSource;

class TweenAudioPitch : public Component {
 public:
  using ExternalTimeDelegate = boxer::ExternalTimeDelegate;

  float valueIn = 2;
  float valueOut = 1;
  float timeIn = 0;
  float timeOut = 0;
  EaseKind easeIn = EaseKind::OutCubic;
  EaseKind easeOut = EaseKind::OutCubic;
  float delayIn = 0;
  float delayOut = 0;
  bool startState = false;
  bool activeWhenIn = false;
  bool destroyWhenOut = false;
  bool disactiveWhenOut = false;
  bool relative = false;
  bool multiplier = false;
  bool ignoreTimeScale = true;
  ContentEvent onInComplete;
  ContentEvent onOutComplete;
  ExternalTimeDelegate externalTimeIn;
  ExternalTimeDelegate externalTimeOut;
  bool state = false;

  bool State() const { return state; }
  void SetState(bool value);
  void In();
  void Out();
  void ForceSetState(bool s);
  void ForceIn();
  void ForceOut();
  /// Applies a value at once; without an audio source only the value is kept.
  void SetValue(float v);
  void OnInComplete();
  void OnOutComplete();
  /// The source's pitch when first read; 0 (for good) when there was no source then.
  float OriginValue();
  float TimeIn() const { return timeIn; }
  void SetTimeIn(float t) { timeIn = t; }
  float TimeOut() const { return timeOut; }
  void SetTimeOut(float t) { timeOut = t; }

  void Awake() override;
  void Start() override;

 private:
  float originValue = 0;
  bool originValueSetted = false;
  Ref<AudioSource> audioSource;
  float curValue = 0;
  Tween tween;
  bool ignoreStartState = false;
};

}  // namespace boxer

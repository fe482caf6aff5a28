#pragma once
/// Drives the blend weight of the post-processing volume on its object between an
/// in and an out value; relative adds to the volume's own weight, multiplier
/// scales it. Its transitions start moving at once: the delays are not applied.
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"
#include "tween/external_time_delegate.h"

namespace boxer {

class PostProcessVolume;

class TweenPPVWeight : public Component {
 public:
  using ExternalTimeDelegate = boxer::ExternalTimeDelegate;

  float valueIn = 1;
  float valueOut = 0;
  float timeIn = 1;
  float timeOut = 1;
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
  /// Applies a weight at once; without a volume only the value is kept.
  void SetValue(float v);
  void OnInComplete();
  void OnOutComplete();
  /// The volume's weight when first read; 0 (for good) when there was no volume then.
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
  Ref<PostProcessVolume> postProcessVolume;
  float curValue = 0;
  Tween tween;
  bool ignoreStartState = false;
};

}  // namespace boxer

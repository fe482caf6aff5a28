#include "tween/tween_audio_volume.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "tween/transition.h"

namespace boxer {

void TweenAudioVolume::Awake() {
  audioSource = GetComponent<AudioSource>();
}

void TweenAudioVolume::Start() {
  if (ignoreStartState) return;
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

void TweenAudioVolume::SetState(bool value) {
  ignoreStartState = true;
  if (value == state) return;
  if (activeWhenIn) gameObject().SetActive(true);
  state = value;
  tween.Kill();
  TransitionSettings s;
  s.duration = value ? (externalTimeIn ? externalTimeIn() : timeIn)
                     : (externalTimeOut ? externalTimeOut() : timeOut);
  s.ease = value ? easeIn : easeOut;
  s.delay = value ? delayIn : delayOut;
  s.unscaled = ignoreTimeScale;
  auto get = [this] { return curValue; };
  auto set = [this](float v) { SetValue(v); };
  tween = value ? BeginTransition(*this, get, set, valueIn, s, [this] { OnInComplete(); })
                : BeginTransition(*this, get, set, valueOut, s, [this] { OnOutComplete(); });
}

void TweenAudioVolume::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenAudioVolume::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenAudioVolume::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenAudioVolume::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenAudioVolume::ForceOut() {
  ForceSetState(true);
  Out();
}

float TweenAudioVolume::OriginValue() {
  if (!originValueSetted) {
    AudioSource* source = audioSource.Get();
    originValue = source ? source->volume() : 0;
    originValueSetted = true;
  }
  return originValue;
}

void TweenAudioVolume::SetValue(float v) {
  curValue = v;
  AudioSource* source = audioSource.Get();
  if (!source) return;
  source->SetVolume(relative ? OriginValue() + v : (multiplier ? OriginValue() * v : v));
}

void TweenAudioVolume::OnInComplete() {
  state = true;
  onInComplete.Invoke();
}

void TweenAudioVolume::OnOutComplete() {
  state = false;
  onOutComplete.Invoke();
  if (destroyWhenOut) Destroy(gameObject());
  if (disactiveWhenOut) gameObject().SetActive(false);
}

}  // namespace boxer

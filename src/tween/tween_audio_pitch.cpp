#include "tween/tween_audio_pitch.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "tween/transition.h"

namespace boxer {

void TweenAudioPitch::Awake() {
  audioSource = GetComponent<AudioSource>();
}

void TweenAudioPitch::Start() {
  if (ignoreStartState) return;
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

void TweenAudioPitch::SetState(bool value) {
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

void TweenAudioPitch::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenAudioPitch::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenAudioPitch::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenAudioPitch::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenAudioPitch::ForceOut() {
  ForceSetState(true);
  Out();
}

float TweenAudioPitch::OriginValue() {
  if (!originValueSetted) {
    AudioSource* source = audioSource.Get();
    originValue = source ? source->pitch() : 0;
    originValueSetted = true;
  }
  return originValue;
}

void TweenAudioPitch::SetValue(float v) {
  curValue = v;
  AudioSource* source = audioSource.Get();
  if (!source) return;
  source->SetPitch(relative ? OriginValue() + v : (multiplier ? OriginValue() * v : v));
}

void TweenAudioPitch::OnInComplete() {
  state = true;
  onInComplete.Invoke();
}

void TweenAudioPitch::OnOutComplete() {
  state = false;
  onOutComplete.Invoke();
  if (destroyWhenOut) Destroy(gameObject());
  if (disactiveWhenOut) gameObject().SetActive(false);
}

}  // namespace boxer

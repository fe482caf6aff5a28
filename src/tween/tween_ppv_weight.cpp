#include "tween/tween_ppv_weight.h"

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/render/post_process_volume.h"
#include "tween/transition.h"

namespace boxer {

void TweenPPVWeight::Awake() {
  postProcessVolume = GetComponent<PostProcessVolume>();
}

void TweenPPVWeight::Start() {
  if (ignoreStartState) return;
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

void TweenPPVWeight::SetState(bool value) {
  ignoreStartState = true;
  if (value == state) return;
  if (activeWhenIn) gameObject().SetActive(true);
  state = value;
  tween.Kill();
  TransitionSettings s;
  s.duration = value ? (externalTimeIn ? externalTimeIn() : timeIn)
                     : (externalTimeOut ? externalTimeOut() : timeOut);
  s.ease = value ? easeIn : easeOut;
  s.unscaled = ignoreTimeScale;
  auto get = [this] { return curValue; };
  auto set = [this](float v) { SetValue(v); };
  tween = value ? BeginTransition(*this, get, set, valueIn, s, [this] { OnInComplete(); })
                : BeginTransition(*this, get, set, valueOut, s, [this] { OnOutComplete(); });
}

void TweenPPVWeight::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenPPVWeight::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenPPVWeight::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenPPVWeight::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenPPVWeight::ForceOut() {
  ForceSetState(true);
  Out();
}

float TweenPPVWeight::OriginValue() {
  if (!originValueSetted) {
    PostProcessVolume* source = postProcessVolume.Get();
    originValue = source ? source->weight : 0;
    originValueSetted = true;
  }
  return originValue;
}

void TweenPPVWeight::SetValue(float v) {
  curValue = v;
  PostProcessVolume* source = postProcessVolume.Get();
  if (!source) return;
  source->weight = relative ? OriginValue() + v : (multiplier ? OriginValue() * v : v);
}

void TweenPPVWeight::OnInComplete() {
  state = true;
  onInComplete.Invoke();
}

void TweenPPVWeight::OnOutComplete() {
  state = false;
  onOutComplete.Invoke();
  if (destroyWhenOut) Destroy(gameObject());
  if (disactiveWhenOut) gameObject().SetActive(false);
}

}  // namespace boxer

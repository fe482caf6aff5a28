#include "tween/tween_mpb.h"

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/render/renderer.h"
#include "tween/transition.h"

namespace boxer {

void TweenMPB::Awake() {
  mpb = MaterialPropertyBlock();
  renderer = GetComponent<Renderer>();
  if (Renderer* r = renderer.Get()) r->GetPropertyBlock(mpb);
}

void TweenMPB::Start() {
  if (ignoreStartState) return;
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

void TweenMPB::SetState(bool value) {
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
  auto set = [this](Vector4 v) { SetValue(v); };
  tween = value ? BeginTransition(*this, get, set, valueIn, s, [this] { OnInComplete(); })
                : BeginTransition(*this, get, set, valueOut, s, [this] { OnOutComplete(); });
}

void TweenMPB::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenMPB::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenMPB::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenMPB::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenMPB::ForceOut() {
  ForceSetState(true);
  Out();
}

void TweenMPB::SetValue(Vector4 v) {
  curValue = v;
  if (valueType == ValueType::Float)
    mpb.SetFloat(valueName, v.x);
  else
    mpb.SetColor(valueName, Color(v.x, v.y, v.z, v.w));
  if (Renderer* r = renderer.Get()) r->SetPropertyBlock(mpb);
}

void TweenMPB::OnInComplete() {
  state = true;
  onInComplete.Invoke();
  if (triggerOutWhenInComplete) Out();
}

void TweenMPB::OnOutComplete() {
  state = false;
  onOutComplete.Invoke();
  if (destroyWhenOut) Destroy(gameObject());
  if (disactiveWhenOut) gameObject().SetActive(false);
}

}  // namespace boxer

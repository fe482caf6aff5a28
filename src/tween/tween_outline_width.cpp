#include "tween/tween_outline_width.h"

#include "platform/core/game_object.h"
#include "platform/render/outline.h"
#include "tween/transition.h"

namespace boxer {

void TweenOutlineWidth::Start() {
  if (ignoreStartState) return;
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

Outline* TweenOutlineWidth::GetOutline() {
  if (!outline) outline = GetComponent<Outline>();
  return outline.Get();
}

void TweenOutlineWidth::SetState(bool value) {
  ignoreStartState = true;
  if (value == state) return;
  if (enableWhenIn)
    if (Outline* o = GetOutline()) o->SetEnabled(true);
  state = value;
  tween.Kill();
  TransitionSettings s;  // no delay, no time base of its own
  s.duration = value ? (externalTimeIn ? externalTimeIn() : timeIn)
                     : (externalTimeOut ? externalTimeOut() : timeOut);
  s.ease = value ? easeIn : easeOut;
  auto get = [this] { return curValue; };
  auto set = [this](float v) { SetValue(v); };
  tween = value ? BeginTransition(*this, get, set, valueIn, s, [this] { OnInComplete(); })
                : BeginTransition(*this, get, set, valueOut, s, [this] { OnOutComplete(); });
}

void TweenOutlineWidth::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenOutlineWidth::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenOutlineWidth::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenOutlineWidth::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenOutlineWidth::ForceOut() {
  ForceSetState(true);
  Out();
}

float TweenOutlineWidth::OriginValue() {
  if (!originValueSetted) {
    Outline* o = GetOutline();
    originValue = o ? o->width : 0;
    originValueSetted = true;
  }
  return originValue;
}

void TweenOutlineWidth::SetValue(float v) {
  curValue = v;
  if (Outline* o = GetOutline()) o->width = v;
}

void TweenOutlineWidth::OnInComplete() {
  state = true;
  if (triggerOutWhenInComplete) Out();
  onInComplete.Invoke();
}

void TweenOutlineWidth::OnOutComplete() {
  state = false;
  onOutComplete.Invoke();
  if (disableWhenOut)
    if (Outline* o = GetOutline()) o->SetEnabled(false);
  if (disactiveWhenOut) gameObject().SetActive(false);
}

}  // namespace boxer

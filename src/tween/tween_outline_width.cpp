/*
 * Writes each tweened width to the outline and switches the effect on and off around the
 * transitions. Start forces the start state only if SetState has not run before it.
 */
#include "tween/tween_outline_width.h"

#include "platform/core/game_object.h"
#include "platform/render/outline.h"

namespace boxer {

void TweenOutlineWidth::Start() {
  if (ignoreStartState) return;
  ForceSetState(startState);
}

Outline* TweenOutlineWidth::GetOutline() {
  if (!outline) outline = GetComponent<Outline>();
  return outline.Get();
}

void TweenOutlineWidth::SetState(bool value) {
  // Set ahead of the comparison, so even a call that changes nothing keeps Start from forcing
  // startState.
  ignoreStartState = true;
  if (value == state) return;
  if (enableWhenIn)
    if (Outline* o = GetOutline()) o->SetEnabled(true);
  state = value;
  tween.Kill();
  // No delay, and no time base of its own: the runner's default applies.
  Begin(value, Towards(value, value ? externalTimeIn.Or(timeIn) : externalTimeOut.Or(timeOut),
                       TweenDelay::Ignored));
}

float TweenOutlineWidth::OriginValue() {
  return originValue.Get([this] {
    Outline* o = GetOutline();
    return o ? o->width : 0.0f;
  });
}

void TweenOutlineWidth::SetValue(float v) {
  curValue = v;
  if (Outline* o = GetOutline()) o->width = v;
}

void TweenOutlineWidth::OnInComplete() {
  state = true;
  // The event comes after Out(), so listeners run once the way back has been requested.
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

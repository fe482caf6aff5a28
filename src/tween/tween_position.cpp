#include "tween/tween_position.h"

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/ui/rect_transform.h"
#include "tween/transition.h"

namespace boxer {

void TweenPosition::Start() {
  if (ignoreStartState) return;
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

void TweenPosition::SetState(bool value) {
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
  auto set = [this](Vector3 v) { SetValue(v); };
  tween = value ? BeginTransition(*this, get, set, valueIn, s, [this] { OnInComplete(); })
                : BeginTransition(*this, get, set, valueOut, s, [this] { OnOutComplete(); });
}

void TweenPosition::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenPosition::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenPosition::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenPosition::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenPosition::ForceOut() {
  ForceSetState(true);
  Out();
}

RectTransform* TweenPosition::GetRectTransform() {
  if (!rectTransform) rectTransform = dynamic_cast<RectTransform*>(&transform());
  return rectTransform.Get();
}

Vector3 TweenPosition::OriginPos() {
  if (!originPosSetted) {
    if (RectTransform* rt = GetRectTransform()) {
      Vector2 a = rt->anchoredPosition();
      originPos = Vector3(a.x, a.y, 0);
    } else {
      originPos = transform().localPosition();
    }
    originPosSetted = true;
  }
  return originPos;
}

void TweenPosition::SetValue(Vector3 v) {
  curValue = v;
  auto axis = [this](bool on, float current, float value, float origin) {
    return !on ? current : (relative ? value + origin : value);
  };
  if (RectTransform* rt = GetRectTransform()) {
    Vector2 p = rt->anchoredPosition();
    Vector3 o = relative ? OriginPos() : Vector3();
    rt->SetAnchoredPosition(Vector2(axis(x, p.x, v.x, o.x), axis(y, p.y, v.y, o.y)));
    return;
  }
  Vector3 p = transform().localPosition();
  Vector3 o = relative ? OriginPos() : Vector3();
  transform().SetLocalPosition(
      Vector3(axis(x, p.x, v.x, o.x), axis(y, p.y, v.y, o.y), axis(z, p.z, v.z, o.z)));
}

void TweenPosition::OnInComplete() {
  state = true;
  onInComplete.Invoke();
  if (triggerOutWhenInComplete) Out();
}

void TweenPosition::OnOutComplete() {
  state = false;
  onOutComplete.Invoke();
  if (destroyWhenOut) Destroy(gameObject());
  if (disactiveWhenOut) gameObject().SetActive(false);
}

}  // namespace boxer

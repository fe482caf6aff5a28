#include "tween/tween_alpha.h"

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "tween/transition.h"

namespace boxer {

void TweenAlpha::Awake() {
  canvasGroup = GetComponent<CanvasGroup>();
  image = GetComponent<Image>();
  spriteRenderer = GetComponent<SpriteRenderer>();
}

// Applied on the first frame whatever happened before it.
void TweenAlpha::Start() {
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

void TweenAlpha::SetState(bool value) {
  if (value == state) return;
  state = value;
  tween.Kill();
  if (value && activeWhenIn) gameObject().SetActive(true);
  TransitionSettings s;
  s.duration = value ? timeIn : timeOut;
  s.ease = value ? easeIn : easeOut;
  s.delay = value ? delayIn : delayOut;
  s.unscaled = ignoreTimeScale;
  auto get = [this] { return curValue; };
  auto set = [this](float v) { SetValue(v); };
  tween = value ? BeginTransition(*this, get, set, valueIn, s, [this] { OnInComplete(); })
                : BeginTransition(*this, get, set, valueOut, s, [this] { OnOutComplete(); });
}

void TweenAlpha::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenAlpha::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenAlpha::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenAlpha::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenAlpha::ForceOut() {
  ForceSetState(true);
  Out();
}

void TweenAlpha::Switch() {
  if (state)
    Out();
  else
    In();
}

void TweenAlpha::SetValue(float v) {
  curValue = v;
  if (CanvasGroup* g = canvasGroup.Get()) {
    g->SetAlpha(v);
    return;
  }
  if (Image* i = image.Get()) {
    Color c = i->color();
    c.a = v;
    i->SetColor(c);
  }
  if (SpriteRenderer* r = spriteRenderer.Get()) r->color.a = v;
}

void TweenAlpha::OnInComplete() {
  state = true;
  onInComplete.Invoke();
  if (triggerOutWhenInComplete) Out();
}

void TweenAlpha::OnOutComplete() {
  state = false;
  if (destroyWhenOut) Destroy(gameObject());
  if (disactiveWhenOut) gameObject().SetActive(false);
  onOutComplete.Invoke();
}

}  // namespace boxer

/*
 * Writes the tweened opacity to the targets that Awake looked up once, so a component added to the
 * object later is not faded.
 */
#include "tween/tween_alpha.h"

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace boxer {

void TweenAlpha::Awake() {
  canvasGroup = GetComponent<CanvasGroup>();
  image = GetComponent<Image>();
  spriteRenderer = GetComponent<SpriteRenderer>();
}

// Applied on the first frame whatever happened before it.
void TweenAlpha::Start() {
  ForceSetState(startState);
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
  // The state is already true here, so Out is not ignored and fades from valueIn. If a listener
  // has called Out itself, this second call does nothing.
  if (triggerOutWhenInComplete) Out();
}

void TweenAlpha::OnOutComplete() {
  state = false;
  // Listeners run last, when the object may already be inactive.
  if (destroyWhenOut) Destroy(gameObject());
  if (disactiveWhenOut) gameObject().SetActive(false);
  onOutComplete.Invoke();
}

}  // namespace boxer

/*
 * Fades one colour across the text, world text and image of an object. In and Out first jump to
 * the opposite end colour and then call SetState, which starts the transition; its steps come back
 * through SetValue and its end through one of the completions.
 */
#include "tween/tween_color.h"

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/world_text.h"

namespace boxer {

// Applied on the first frame whatever happened before it.
void TweenColor::Start() {
  ForceSetState(startState);
}

void TweenColor::SetState(bool value) {
  if (value == state) return;
  state = value;
  if (activeWhenIn) gameObject().SetActive(true);
  tween.Kill();
  TransitionSettings s = Towards(value, value ? timeIn : timeOut, TweenDelay::Applied);
  s.unscaled = ignoreTimeScale;
  // Begins from curValue, so calling SetState directly in mid-fade turns back from the colour now
  // shown.
  Begin(value, s);
}

void TweenColor::Switch() {
  if (state)
    Out();
  else
    In();
}

void TweenColor::SetValueIn() {
  SetValue(valueIn);
}
void TweenColor::SetValueOut() {
  SetValue(valueOut);
}

Text* TweenColor::TextUI() {
  // A failed lookup is not remembered: SetValue asks again each time and so picks up a target
  // added later.
  if (!textUI) textUI = GetComponent<Text>();
  return textUI.Get();
}

WorldText* TweenColor::GetText() {
  if (!text) text = GetComponent<WorldText>();
  return text.Get();
}

Image* TweenColor::GetImage() {
  if (!image) image = GetComponent<Image>();
  return image.Get();
}

void TweenColor::SetValue(Color v) {
  curValue = v;
  if (Text* t = TextUI()) t->SetColor(v);
  if (WorldText* t = GetText()) t->SetColor(v);
  if (Image* i = GetImage()) i->SetColor(v);
}

void TweenColor::OnInComplete() {
  state = true;
  onInComplete.Invoke();
}

void TweenColor::OnOutComplete() {
  state = false;
  if (destroyWhenOut) Destroy(gameObject());
  if (disactiveWhenOut) gameObject().SetActive(false);
  onOutComplete.Invoke();
}

}  // namespace boxer

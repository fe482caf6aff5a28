#include "tween/tween_color.h"

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/world_text.h"
#include "tween/transition.h"

namespace boxer {

// Applied on the first frame whatever happened before it.
void TweenColor::Start() {
  state = startState;
  SetValue(state ? valueIn : valueOut);
}

void TweenColor::SetState(bool value) {
  if (value == state) return;
  state = value;
  if (activeWhenIn) gameObject().SetActive(true);
  tween.Kill();
  TransitionSettings s;
  s.duration = value ? timeIn : timeOut;
  s.ease = value ? easeIn : easeOut;
  s.delay = value ? delayIn : delayOut;
  s.unscaled = ignoreTimeScale;
  auto get = [this] { return curValue; };
  auto set = [this](Color v) { SetValue(v); };
  tween = value ? BeginTransition(*this, get, set, valueIn, s, [this] { OnInComplete(); })
                : BeginTransition(*this, get, set, valueOut, s, [this] { OnOutComplete(); });
}

void TweenColor::In() {
  if (state) return;
  SetValue(valueOut);
  SetState(true);
}

void TweenColor::Out() {
  if (!state) return;
  SetValue(valueIn);
  SetState(false);
}

void TweenColor::ForceSetState(bool s) {
  state = s;
  SetValue(s ? valueIn : valueOut);
}

void TweenColor::ForceIn() {
  ForceSetState(false);
  In();
}

void TweenColor::ForceOut() {
  ForceSetState(true);
  Out();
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

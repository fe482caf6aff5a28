/*
 * Writes a signed number on a label and animates its object through a list of key steps. A caller
 * sets the number with SetPoint, then calls In, which starts the PlayAnimation coroutine. That
 * routine sets up whichever of the three tweens the object has for one pair of neighbouring steps,
 * waits, and goes on to the next pair until it destroys the object.
 */
#include "ui/ui_hud_item.h"

#include <string>
#include "platform/content/reflect.h"

#include "audio/audio_data.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/ui/text.h"
#include "tween/tween_alpha.h"
#include "tween/tween_position.h"
#include "tween/tween_scale.h"

namespace boxer {

void UIHudItem::SetPoint(int v) {
  point_ = v;
  // A loss reads "- 1", not "+ -1".
  if (Text* t = text.Get()) t->SetText((v < 0 ? "- " : "+ ") + std::to_string(v < 0 ? -v : v));
}

void UIHudItem::In() {
  if (audio) audio->Play();
  StartCoroutine(PlayAnimation());
}

Routine UIHudItem::PlayAnimation() {
  // Handles, not pointers: the routine outlives frames.
  Ref<TweenAlpha> alpha(GetComponent<TweenAlpha>());
  Ref<TweenScale> scale(GetComponent<TweenScale>());
  Ref<TweenPosition> position(GetComponent<TweenPosition>());
  for (size_t i = 0;; ++i) {
    // With three steps the passes run 0 to 1 and 1 to 2, and the object goes at i = 2. The test
    // for fewer than two comes first because size() - 1 on an empty vector would wrap to a huge
    // unsigned number. A list that short destroys the object without animating.
    if (stepInfos.size() < 2 || i >= stepInfos.size() - 1) {
      Destroy(gameObject());
      co_return;
    }
    StepInfo a = stepInfos[i], b = stepInfos[i + 1];
    if (TweenAlpha* t = alpha.Get()) {
      t->valueOut = a.alpha;
      t->valueIn = b.alpha;
      // Time and ease belong to the step being left, so those of the last step are not used.
      t->timeIn = a.time;
      t->easeIn = a.ease;
      t->ForceIn();
    }
    if (TweenPosition* t = position.Get()) {
      t->valueOut = {a.offset.x, a.offset.y, 0};
      t->valueIn = {b.offset.x, b.offset.y, 0};
      t->timeIn = a.time;
      t->easeIn = a.ease;
      // Back to the out state first, so In runs from the values just written and not from where
      // the last pass ended.
      t->ForceSetState(false);
      t->In();
    }
    if (TweenScale* t = scale.Get()) {
      t->valueOut = {a.scale, a.scale, a.scale};
      t->valueIn = {b.scale, b.scale, b.scale};
      t->timeIn = a.time;
      t->easeIn = a.ease;
      t->ForceSetState(false);
      t->In();
    }
    // A missing tween does not shorten the wait; the pace comes from the steps alone.
    co_await WaitForSecondsRealtime(a.time);
  }
}

void UIHudItem::Register(TypeRegistry& r) {
  RegisterRecord<UIHudItem::StepInfo>(r, "UIHudItemStepInfo")
      .Field("alpha", &UIHudItem::StepInfo::alpha)
      .Field("scale", &UIHudItem::StepInfo::scale)
      .Field("offset", &UIHudItem::StepInfo::offset)
      .Field("ease", &UIHudItem::StepInfo::ease)
      .Field("time", &UIHudItem::StepInfo::time);
  RegisterComponent<UIHudItem>(r, "UIHudItem")
      .Field("text", &UIHudItem::text)
      .Field("audio", &UIHudItem::audio)
      .Field("stepInfos", &UIHudItem::stepInfos)
      .Method("SetPoint", &UIHudItem::SetPoint)
      .Method("In", &UIHudItem::In)
      .Routine("PlayAnimation", &UIHudItem::PlayAnimation);
}

}  // namespace boxer

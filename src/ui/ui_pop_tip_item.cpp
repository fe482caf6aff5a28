/*
 * Shows one tip and moves it between the slots its parent strip defines. The strip calls SetValue,
 * SetType and Reset on a new or reused item, then Step each time the row advances. Step aims the
 * tweens from the current slot to the next, while Update measures the stay there and, when it runs
 * out, plays Out and hands the item back to the strip. The slot data is read from the strip on
 * each call.
 */
#include "ui/ui_pop_tip_item.h"

#include <string>
#include "audio/audio_data.h"
#include "platform/content/reflect.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "tween/tween_alpha.h"
#include "tween/tween_position.h"
#include "tween/tween_scale.h"
#include "ui/ui_pop_tip.h"
#include "ui/ui_run_report.h"
#include "util/text_utils.h"

namespace boxer {

namespace {
// The label being made, its memory made before play.
std::string pattern = TextUtils::Reserved(256);
// Both buffers are shared by all items: pattern holds the localized wording and line the filled
// one, and each use overwrites them.
std::string line = TextUtils::Reserved(256);
}  // namespace

void UIPopTipItem::Awake() {
  Transform* parent = transform().parent();
  // The strip is looked up on the direct parent, so the item must be made under it. Without a
  // strip, Reset, Step, Out and Update do nothing.
  popTip_ = Ref<UIPopTip>(parent ? parent->gameObject().GetComponent<UIPopTip>() : nullptr);
  tweenAlpha_ = Ref<TweenAlpha>(GetComponent<TweenAlpha>());
  tweenScale_ = Ref<TweenScale>(GetComponent<TweenScale>());
  tweenPosition_ = Ref<TweenPosition>(GetComponent<TweenPosition>());
}

void UIPopTipItem::SetValue(PopTipValue v) {
  value_ = std::move(v);
  UpdateContent();
}

void UIPopTipItem::SetType(PopTipType t) {
  type_ = t;
  UpdateContent();
}

// Runs after either setter, so their order does not matter: a reused item may briefly pair the new
// value with its old type, and the second call rewrites the label.
void UIPopTipItem::UpdateContent() {
  Text* label = text.Get();
  if (!label) return;
  switch (type_) {
    case PopTipType::Level:
      if (value_.level) {
        TextUtils::LocUpper("Level {0} starts", pattern);
        UIRunReport::Fill(pattern, {std::to_string(*value_.level)}, line);
        label->SetText(line);
      } else {
        // Emptied so that a reused item does not keep the words of its last tip.
        label->SetText("");
      }
      break;
    case PopTipType::PureText:
      label->SetText(value_.text ? *value_.text : "");
      break;
    case PopTipType::None:
      // The label keeps what it had.
      break;
  }
}

void UIPopTipItem::Reset() {
  UIPopTip* strip = popTip_.Get();
  if (!strip || strip->stepInfos.empty()) return;
  const UIPopTip::StepInfo& s0 = strip->stepInfos[0];
  if (TweenAlpha* a = tweenAlpha_.Get()) {
    a->valueOut = s0.alpha;
    a->ForceSetState(false);
  }
  if (TweenPosition* p = tweenPosition_.Get()) {
    p->valueOut = {s0.offset.x, s0.offset.y, 0};
    p->ForceSetState(false);
  }
  if (TweenScale* s = tweenScale_.Get()) {
    // Scale starts from 0 and not from the slot's scale; the first Step writes the slot's own
    // scale before it plays.
    s->valueOut = {0, 0, 0};
    s->ForceSetState(false);
  }
  step = 0;
}

void UIPopTipItem::Step() {
  UIPopTip* strip = popTip_.Get();
  // With four slots, k = 2 moves to slot 3, while k = 3 returns here with step and the stay timer
  // unchanged.
  int k = step;
  // The strip needs at least two slots and never steps past the last one.
  if (!strip || k < 0 || k + 1 >= static_cast<int>(strip->stepInfos.size())) return;
  const UIPopTip::StepInfo &from = strip->stepInfos[k], &to = strip->stepInfos[k + 1];
  if (TweenAlpha* a = tweenAlpha_.Get()) {
    a->valueOut = from.alpha;
    a->valueIn = to.alpha;
    a->timeIn = strip->timeStep;
    a->ForceIn();
  }
  if (TweenPosition* p = tweenPosition_.Get()) {
    p->valueOut = {from.offset.x, from.offset.y, 0};
    p->valueIn = {to.offset.x, to.offset.y, 0};
    p->timeIn = strip->timeStep;
    // The out value is the slot being left, so forcing the out state puts the item exactly there,
    // even if its last move was cut short.
    p->ForceSetState(false);
    p->In();
  }
  if (TweenScale* s = tweenScale_.Get()) {
    s->valueOut = {from.scale, from.scale, from.scale};
    s->valueIn = {to.scale, to.scale, to.scale};
    s->timeIn = strip->timeStep;
    s->ForceSetState(false);
    s->In();
  }
  step = k + 1;
  // The stay is counted per slot, so each move starts it again.
  stayTimer_ = 0;
}

// Fades and shrinks the item where it stands; its position is not touched. The tweens run
// backwards here: the current slot becomes the in value and the vanishing state the out value. The
// next Reset and Step write both again.
void UIPopTipItem::Out() {
  UIPopTip* strip = popTip_.Get();
  int n = strip ? static_cast<int>(strip->stepInfos.size()) : 0;
  if (!strip || step < 0 || step >= n) return;
  const UIPopTip::StepInfo& here = strip->stepInfos[step];
  if (TweenAlpha* a = tweenAlpha_.Get()) {
    a->valueIn = here.alpha;
    a->valueOut = 0;
    a->timeOut = strip->timeStep;
    a->ForceOut();
  }
  if (TweenScale* s = tweenScale_.Get()) {
    s->valueIn = {here.scale, here.scale, here.scale};
    // Shrinks to half: a slot scale of 0.8 ends at 0.4.
    s->valueOut = s->valueIn * 0.5f;
    s->timeOut = strip->timeStep;
    // Out has to start from the in state, so the tween is forced there first.
    s->ForceSetState(true);
    s->Out();
  }
  step = n - 2;
}

void UIPopTipItem::Update() {
  // Parked items skip the count, so they can't retire anything from the strip.
  if (!isActive) return;
  UIPopTip* strip = popTip_.Get();
  if (!strip || step < 0 || step >= static_cast<int>(strip->stepInfos.size())) return;
  stayTimer_ += Time::deltaTime();
  // A stayTime of 0 runs out on the first frame in which time passes.
  if (stayTimer_ > strip->stepInfos[step].stayTime) {
    Out();
    isActive = false;
    strip->RetireOldest();
  }
}

void UIPopTipItem::Register(TypeRegistry& r) {
  RegisterComponent<UIPopTipItem>(r, "UIPopTipItem")
      .Field("text", &UIPopTipItem::text)
      .Field("audioIn", &UIPopTipItem::audioIn)
      .Field("step", &UIPopTipItem::step)
      .Field("isActive", &UIPopTipItem::isActive)
      .Method("UpdateContent", &UIPopTipItem::UpdateContent)
      .Method("Reset", &UIPopTipItem::Reset)
      .Method("Step", &UIPopTipItem::Step)
      .Method("Out", &UIPopTipItem::Out);
}

}  // namespace boxer

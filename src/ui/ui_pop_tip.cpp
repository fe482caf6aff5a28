/*
 * Releases queued tips one at a time into a row of items that advance through slots. Add only
 * queues; Update waits addTime, takes an item, fills and resets it, and calls MoveAll, which steps
 * every item on show. Items move from activeItems to idleItems when they retire, and TakeItem
 * reuses those before it spawns a copy. The items hold their own slot number and call RetireOldest
 * when their stay runs out.
 */
#include "ui/ui_pop_tip.h"

#include "audio/audio_data.h"
#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/object_pool.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_pop_tip_item.h"

namespace boxer {

namespace {
// Copies of the item made at load: more than a strip shows at once, so the
// strip's own pool grows in play without making an object.
constexpr int kItemsWarm = 6;
}  // namespace

void UIPopTip::Awake() {
  rectTransform_ = Ref<RectTransform>(dynamic_cast<RectTransform*>(&transform()));
  if (GameObject* t = popTipItemTemplate.Get()) WarmPool(*t, kItemsWarm);
  transform().ReserveChildren(kItemsWarm);
  activeItems.reserve(kItemsWarm);
  idleItems.reserve(kItemsWarm);
  infos_.reserve(kItemsWarm);
}

void UIPopTip::Add(PopTipType type, PopTipValue value) {
  infos_.push_back({type, std::move(value)});
}

void UIPopTip::AddPureText(std::string text) {
  PopTipValue v;
  v.text = std::move(text);
  Add(PopTipType::PureText, std::move(v));
}

// Parked items and the release timer are left alone, so the next tip can still reuse an idle item.
void UIPopTip::Clear() {
  for (const Ref<UIPopTipItem>& item : activeItems)
    if (UIPopTipItem* i = item.Get()) Destroy(i->gameObject());
  activeItems.clear();
  infos_.clear();
}

// Takes the item parked longest, which has had the most time to finish its leaving animation. Null
// when none is idle and there is no template, or when the template's copy has no UIPopTipItem.
UIPopTipItem* UIPopTip::TakeItem() {
  while (!idleItems.empty()) {
    Ref<UIPopTipItem> r = idleItems.front();
    idleItems.pop_front();
    if (UIPopTipItem* i = r.Get()) return i;  // destroyed items just drop out
  }
  if (!popTipItemTemplate) return nullptr;
  GameObject* copy = Spawn(*popTipItemTemplate, &transform());
  return copy->GetComponent<UIPopTipItem>();
}

void UIPopTip::Update() {
  if (infos_.empty()) return;
  // Time counts only while a tip is waiting, and the timer returns to 0 at each release, so a lone
  // tip also waits addTime before it shows.
  addTimer_ += Time::deltaTime();
  if (addTimer_ < addTime) return;
  addTimer_ = 0;
  Info info = std::move(infos_.front());
  infos_.pop_front();
  UIPopTipItem* item = TakeItem();
  // The tip has already left the queue, so without an item it is dropped and not tried again.
  if (!item) return;
  if (item->audioIn) item->audioIn->Play();
  item->SetValue(info.value);
  item->SetType(info.type);
  // Reset puts the item at slot 0; it must come before MoveAll, which steps the new item on to
  // slot 1 along with the others.
  item->Reset();
  item->isActive = true;
  activeItems.emplace_back(item);
  MoveAll();
}

void UIPopTip::MoveAll() {
  for (const Ref<UIPopTipItem>& item : activeItems)
    if (UIPopTipItem* i = item.Get()) i->Step();
  if (activeItems.empty()) return;
  UIPopTipItem* head = activeItems.front().Get();
  // With four slots an item reaches slot 1 on its own release and slot 3 two releases later, where
  // it is retired as that last move starts. A destroyed head is retired as well, so it can't block
  // the queue; TakeItem discards it later.
  if (!head || head->step == static_cast<int>(stepInfos.size()) - 1) {
    // Stops the item's own stay timer, which would otherwise retire another item after this one is
    // parked.
    if (head) head->isActive = false;
    RetireOldest();
  }
}

void UIPopTip::RetireOldest() {
  if (activeItems.empty()) return;
  idleItems.push_back(activeItems.front());
  activeItems.pop_front();
}

void UIPopTip::Register(TypeRegistry& r) {
  RegisterRecord<UIPopTip::StepInfo>(r, "UIPopTipStepInfo")
      .Field("alpha", &UIPopTip::StepInfo::alpha)
      .Field("scale", &UIPopTip::StepInfo::scale)
      .Field("offset", &UIPopTip::StepInfo::offset)
      .Field("stayTime", &UIPopTip::StepInfo::stayTime);
  RegisterComponent<UIPopTip>(r, "UIPopTip")
      .Field("addTime", &UIPopTip::addTime)
      .Field("stayTime", &UIPopTip::stayTime)
      .Field("timeStep", &UIPopTip::timeStep)
      .Field("stepInfos", &UIPopTip::stepInfos)
      .Field("popTipItemTemplate", &UIPopTip::popTipItemTemplate)
      .Method("AddPureText", &UIPopTip::AddPureText)
      .Method("Clear", &UIPopTip::Clear)
      .Method("MoveAll", &UIPopTip::MoveAll);
}

}  // namespace boxer

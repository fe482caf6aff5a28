#include "ui/game_ui_types.h"

#include "audio/audio_data.h"
#include "platform/content/reflect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tween/tween_alpha.h"
#include "tween/tween_position.h"
#include "tween/tween_scale.h"
#include "ui/ui_button.h"
#include "ui/ui_button_switch.h"
#include "ui/ui_click_circle.h"
#include "ui/ui_click_circle_area.h"
#include "ui/ui_game.h"
#include "ui/ui_health_bar.h"
#include "ui/ui_hud_area.h"
#include "ui/ui_hud_item.h"
#include "ui/ui_life_counter.h"
#include "ui/ui_loc_text.h"
#include "ui/ui_options.h"
#include "ui/ui_page.h"
#include "ui/ui_pop_tip.h"
#include "ui/ui_pop_tip_item.h"
#include "ui/ui_run_feedback.h"
#include "ui/ui_run_report.h"
#include "ui/ui_scene_anchor.h"
#include "ui/ui_show_while.h"
#include "ui/ui_world_label_fade.h"

namespace boxer {

namespace {

void RegisterPages(TypeRegistry& r) {
  // State is a method, not a content field: setting it starts a transition,
  // which has no meaning while a file is being loaded.
  RegisterComponent<UIPage>(r, "UIPage")
      .Field("triggerInOnStart", &UIPage::triggerInOnStart)
      .Field("activeWhenIn", &UIPage::activeWhenIn)
      .Field("disactiveWhenOut", &UIPage::disactiveWhenOut)
      .Field("delayDisactive", &UIPage::delayDisactive)
      .Field("delayIn", &UIPage::delayIn)
      .Field("delayOut", &UIPage::delayOut)
      .Field("audioIn", &UIPage::audioIn)
      .Field("audioOut", &UIPage::audioOut)
      .Field("onIn", &UIPage::onIn)
      .Field("onOut", &UIPage::onOut)
      .Method("In", &UIPage::In)
      .Method("Out", &UIPage::Out)
      .Method("SetState", &UIPage::SetState)
      .Source("DelayIn", &UIPage::DelayIn)
      .Source("DelayOut", &UIPage::DelayOut)
      .Routine("In_Internal", &UIPage::In_Internal)
      .Routine("Out_Internal", &UIPage::Out_Internal)
      .Routine("Disactive", &UIPage::Disactive);
}

void RegisterButtons(TypeRegistry& r) {
  RegisterComponent<UIButton>(r, "UIButton")
      .Field("PointerEnter", &UIButton::PointerEnter)
      .Field("PointerExit", &UIButton::PointerExit)
      .Field("PointerDown", &UIButton::PointerDown)
      .Field("PointerUp", &UIButton::PointerUp)
      .Field("PointerClick", &UIButton::PointerClick)
      .Field("PointerClickDouble", &UIButton::PointerClickDouble)
      .Field("PointerMove", &UIButton::PointerMove)
      .Field("audioClick", &UIButton::audioClick)
      .Field("hapticType", &UIButton::hapticType)
      .Field("altKey", &UIButton::altKey);
  RegisterComponent<UIButtonSwitch, UIButton>(r, "UIButtonSwitch")
      .Field("On", &UIButtonSwitch::On)
      .Field("Off", &UIButtonSwitch::Off)
      .Method("SetState", &UIButtonSwitch::SetState);
  UIOptions::Register(r);
  RegisterComponent<UIClickCircle>(r, "UIClickCircle")
      .Field("tweenAlpha", &UIClickCircle::tweenAlpha)
      .Field("tweenScale", &UIClickCircle::tweenScale)
      .Method("Show", &UIClickCircle::Show);
  RegisterComponent<UIClickCircleArea>(r, "UIClickCircleArea")
      .Field("clickCircle", &UIClickCircleArea::clickCircle)
      .Field("hapticType", &UIClickCircleArea::hapticType);
}

void RegisterHud(TypeRegistry& r) {
  RegisterEnum<UIHudArea::Type>(r, "UIHudAreaType", {{"AddPoint", 0}});
  RegisterRecord<UIHudArea::TemplateInfo>(r, "UIHudAreaTemplateInfo")
      .Field("type", &UIHudArea::TemplateInfo::type)
      .Field("templateObject", &UIHudArea::TemplateInfo::templateObject);
  RegisterComponent<UIHudArea>(r, "UIHudArea")
      .Field("templateInfos", &UIHudArea::templateInfos)
      .Method("Add", &UIHudArea::Add);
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

  RegisterEnum<PopTipType>(r, "PopTipType", {{"None", 0}, {"PureText", 1}, {"Level", 2}});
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
  RegisterComponent<UIPopTipItem>(r, "UIPopTipItem")
      .Field("text", &UIPopTipItem::text)
      .Field("audioIn", &UIPopTipItem::audioIn)
      .Field("step", &UIPopTipItem::step)
      .Field("isActive", &UIPopTipItem::isActive)
      .Method("UpdateContent", &UIPopTipItem::UpdateContent)
      .Method("Reset", &UIPopTipItem::Reset)
      .Method("Step", &UIPopTipItem::Step)
      .Method("Out", &UIPopTipItem::Out);

  RegisterComponent<UIHealthBar>(r, "UIHealthBar").Method("SetValue", &UIHealthBar::SetValue);
  RegisterComponent<UILifeCounter>(r, "UILifeCounter")
      .Field("text", &UILifeCounter::text)
      .Field("icon", &UILifeCounter::icon)
      .Method("SetCount", &UILifeCounter::SetCount);
  RegisterComponent<UISceneAnchor>(r, "UISceneAnchor")
      .Field("target", &UISceneAnchor::target)
      .Field("sceneOffset", &UISceneAnchor::sceneOffset)
      .Field("uiOffset", &UISceneAnchor::uiOffset)
      .Method("UpdatePos", &UISceneAnchor::UpdatePos);
}

}  // namespace

void RegisterGameUiTypes(TypeRegistry& r) {
  RegisterPages(r);
  UILocText::Register(r);
  UIRunReport::Register(r);
  UIRunFeedback::Register(r);
  UIShowWhile::Register(r);
  UIWorldLabelFade::Register(r);
  RegisterButtons(r);
  RegisterHud(r);
  RegisterComponent<UIGame>(r, "UIGame")
      .Field("areaAdapter", &UIGame::areaAdapter)
      .Field("pageMenu", &UIGame::pageMenu)
      .Field("pageOptions", &UIGame::pageOptions)
      .Field("pageLevels", &UIGame::pageLevels)
      .Field("pageShop", &UIGame::pageShop)
      .Field("pageGame", &UIGame::pageGame)
      .Field("pagePause", &UIGame::pagePause)
      .Field("pageFailed", &UIGame::pageFailed)
      .Field("pageSucceeded", &UIGame::pageSucceeded)
      .Field("pageAdFailed", &UIGame::pageAdFailed)
      .Field("popTipNotification", &UIGame::popTipNotification)
      .Field("popTipGeneral", &UIGame::popTipGeneral)
      .Field("areaHud", &UIGame::areaHud)
      .Field("adapterOffesetCommon", &UIGame::adapterOffesetCommon)
      .Field("adapterOffesetNotch", &UIGame::adapterOffesetNotch);
}

}  // namespace boxer

/*
 * Registers the game's UI types by calling each class's own static Register in turn; only the
 * PopTipType enum is registered directly here. The classes describe their own fields and
 * operations, so this list decides just which types are known and in what order.
 */
#include "ui/game_ui_types.h"

#include "platform/content/reflect.h"
#include "ui/pop_tip_type.h"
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

// A new UI class needs its header and a call here; one that extends another registered class goes
// after it, as UIButtonSwitch does.
void RegisterGameUiTypes(TypeRegistry& r) {
  UIPage::Register(r);
  UILocText::Register(r);
  UIRunReport::Register(r);
  UIRunFeedback::Register(r);
  UIShowWhile::Register(r);
  UIWorldLabelFade::Register(r);
  UIButton::Register(r);
  UIButtonSwitch::Register(r);  // after the button it extends
  UIOptions::Register(r);
  UIClickCircle::Register(r);
  UIClickCircleArea::Register(r);
  // Shared by the pop-tips and their items.
  RegisterEnum<PopTipType>(r, "PopTipType", {{"None", 0}, {"PureText", 1}, {"Level", 2}});
  UIHudArea::Register(r);
  UIHudItem::Register(r);
  UIPopTip::Register(r);
  UIPopTipItem::Register(r);
  UIHealthBar::Register(r);
  UILifeCounter::Register(r);
  UISceneAnchor::Register(r);
  UIGame::Register(r);
}

}  // namespace boxer

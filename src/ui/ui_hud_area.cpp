/*
 * Spawns pop-ups from per-kind templates whose pools are warmed in Awake. Add turns the world
 * point into a canvas position, picks the template, then fills, places and starts the copy. After
 * that the area keeps no handle to it.
 */
#include "ui/ui_hud_area.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/core/object_pool.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_game.h"
#include "ui/ui_hud_item.h"

namespace boxer {

namespace {
// Pop-ups live about 0.6 s; a wall punched every tenth of a second with coins
// taken beside it keeps fewer than this many on the screen.
constexpr int kPopupsWarm = 24;
}  // namespace

void UIHudArea::Awake() {
  for (const TemplateInfo& t : templateInfos)
    if (GameObject* g = t.templateObject.Get()) WarmPool(*g, kPopupsWarm);
  // Counts entries whose template is unset too; two entries reserve room for 48 children.
  transform().ReserveChildren(static_cast<int>(templateInfos.size()) * kPopupsWarm);
}

void UIHudArea::Add(int value, Vector2 worldPos, Type type) {
  UIGame* game = UIGame::instance.Get();
  // Without a UIGame the pop-up still appears, at (0, 0).
  Vector2 at = game ? game->WorldToCanvas({worldPos.x, worldPos.y, 0}) : Vector2{};
  const TemplateInfo* info = nullptr;
  // The first entry of a kind wins; later duplicates are ignored here.
  for (const TemplateInfo& t : templateInfos)
    if (t.type == type) {
      info = &t;
      break;
    }
  if (!info || !info->templateObject) return;
  GameObject* copy = Spawn(*info->templateObject, &transform());
  UIHudItem* item = copy->GetComponent<UIHudItem>();
  if (!item) return;
  // The number and the position are set before In, which plays the sound and starts the animation.
  item->SetPoint(value);
  if (auto* rt = dynamic_cast<RectTransform*>(&copy->transform())) rt->SetAnchoredPosition(at);
  item->In();
}

void UIHudArea::Register(TypeRegistry& r) {
  RegisterEnum<UIHudArea::Type>(r, "UIHudAreaType", {{"AddPoint", 0}});
  RegisterRecord<UIHudArea::TemplateInfo>(r, "UIHudAreaTemplateInfo")
      .Field("type", &UIHudArea::TemplateInfo::type)
      .Field("templateObject", &UIHudArea::TemplateInfo::templateObject);
  RegisterComponent<UIHudArea>(r, "UIHudArea")
      .Field("templateInfos", &UIHudArea::templateInfos)
      .Method("Add", &UIHudArea::Add);
}

}  // namespace boxer

/*
 * Start collects the graphics once, inactive children included, and LateUpdate switches them when
 * the target's state changes. Graphics added later are not in the list.
 */
#include "ui/ui_show_while.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace boxer {

void UIShowWhile::Start() {
  for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>(true)) graphics_.emplace_back(g);
}

void UIShowWhile::LateUpdate() {
  GameObject* t = target.Get();
  // A missing target counts as hidden, as does one under an inactive parent.
  const int shown = t && t->activeInHierarchy();
  if (shown == shown_) return;
  shown_ = shown;
  for (const Ref<Graphic>& g : graphics_)
    if (Graphic* graphic = g.Get()) graphic->SetEnabled(shown);
}

void UIShowWhile::Register(TypeRegistry& r) {
  RegisterComponent<UIShowWhile>(r, "UIShowWhile").Field("target", &UIShowWhile::target);
}

}  // namespace boxer

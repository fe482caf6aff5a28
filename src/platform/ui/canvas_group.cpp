/*
 * Answers whether a control may be used by walking from its object up through the parents, and
 * registers the group's properties through their setters so that loaded values are clamped as
 * well.
 */
#include "platform/ui/canvas_group.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"

namespace boxer {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled() || g->isDestroying()) continue;
      // Tested before the ignore flag, so a group that ignores its parents can still refuse for
      // its own subtree.
      if (!g->interactable_) return false;
      if (g->ignoreParentGroups_) return true;
    }
  }
  return true;
}

void CanvasGroup::Register(TypeRegistry& r) {
  RegisterComponent<CanvasGroup>(r, "CanvasGroup")
      .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                &CanvasGroup::SetIgnoreParentGroups);
}

}  // namespace boxer

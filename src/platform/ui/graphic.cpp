/*
 * Finds a graphic's layout transform by a checked cast of its object's transform, and registers
 * the colour and raycast flag as named properties.
 */
#include "platform/ui/graphic.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace boxer {

RectTransform* Graphic::rectTransform() const {
  return dynamic_cast<RectTransform*>(&transform());
}

void Graphic::Register(TypeRegistry& r) {
  RegisterComponent<Graphic>(r, "Graphic")
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

}  // namespace boxer

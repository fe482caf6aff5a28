/*
 * Turns a press into a point in its own rectangle, moves the circle there and replays it, then
 * triggers the haptic. Start caches the RectTransform that the conversion needs. The circle and
 * the haptic manager may each be missing without stopping the other.
 */
#include "ui/ui_click_circle_area.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "run/haptic_manager.h"
#include "ui/ui_click_circle.h"

namespace boxer {

void UIClickCircleArea::Start() {
  rectTransform = Ref<RectTransform>(dynamic_cast<RectTransform*>(&transform()));
}

void UIClickCircleArea::OnPointerDown(const PointerEvent& e) {
  Vector2 local;
  RectTransform* rt = rectTransform.Get();
  // A press that can't be converted puts the circle at the local origin.
  if (!rt ||
      !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position, nullptr, local))
    local = {};
  if (UIClickCircle* circle = clickCircle.Get()) {
    circle->transform().SetLocalPosition({local.x, local.y, 0});
    circle->Show();
  }
  if (HapticManager* h = HapticManager::Instance()) h->Trigger(hapticType);
}

void UIClickCircleArea::Register(TypeRegistry& r) {
  RegisterComponent<UIClickCircleArea>(r, "UIClickCircleArea")
      .Field("clickCircle", &UIClickCircleArea::clickCircle)
      .Field("hapticType", &UIClickCircleArea::hapticType);
}

}  // namespace boxer

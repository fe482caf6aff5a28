#pragma once
/// A screen area that answers every press inside it with a ripple at the
/// touch point and a vibration.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/event_handlers.h"
#include "run/haptic_kind.h"

namespace boxer {

class TypeRegistry;
class RectTransform;
class UIClickCircle;

class UIClickCircleArea : public Component, public PointerDownHandler {
 public:
  static void Register(TypeRegistry& r);

  Ref<UIClickCircle> clickCircle;
  HapticKind hapticType = HapticKind::Selection;

  /// Moves the ripple to the press (in the area's local space), replays it, vibrates.
  void OnPointerDown(const PointerEvent& e) override;
  void Start() override;

 private:
  Ref<RectTransform> rectTransform;
};

}  // namespace boxer

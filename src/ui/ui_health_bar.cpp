/*
 * Keeps a clamped fraction and mirrors it to a slider found on demand.
 */
#include "ui/ui_health_bar.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/slider.h"

namespace boxer {

Slider* UIHealthBar::GetSlider() {
  if (!slider_) slider_ = Ref<Slider>(GetComponent<Slider>());
  return slider_.Get();
}

void UIHealthBar::SetValue(float v) {
  // Stored even when there is no slider, so Value still answers; 1.3 is kept as 1.
  value_ = Mathf::Clamp01(v);
  if (Slider* s = GetSlider()) s->SetValue(value_);
}

void UIHealthBar::Register(TypeRegistry& r) {
  RegisterComponent<UIHealthBar>(r, "UIHealthBar").Method("SetValue", &UIHealthBar::SetValue);
}

}  // namespace boxer

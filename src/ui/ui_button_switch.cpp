/*
 * Keeps one boolean that presses flip and StartValue overwrites; both go through SetState, which
 * fires an event even when the value is unchanged.
 */
#include "ui/ui_button_switch.h"

#include "platform/content/reflect.h"

namespace boxer {

void UIButtonSwitch::SetState(bool v) {
  state_ = v;
  if (state_) On.Invoke();
  if (!state_) Off.Invoke();
}

void UIButtonSwitch::OnPointerDown(const PointerEvent& e) {
  UIButton::OnPointerDown(e);
  SetState(!state_);
}

void UIButtonSwitch::OnEnable() {
  // With no StartValue set, the last position stands and no event fires.
  if (StartValue) SetState(StartValue());
}

void UIButtonSwitch::Start() {
  if (StartValue) SetState(StartValue());
}

void UIButtonSwitch::Register(TypeRegistry& r) {
  RegisterComponent<UIButtonSwitch, UIButton>(r, "UIButtonSwitch")
      .Field("On", &UIButtonSwitch::On)
      .Field("Off", &UIButtonSwitch::Off)
      .Method("SetState", &UIButtonSwitch::SetState);
}

}  // namespace boxer

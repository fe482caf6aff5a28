/*
 * Forwards toolkit pointer callbacks to ContentEvent fields, adding haptics and sound on press.
 * Update polls altKey and calls the same virtual handlers, so a key press behaves like a pointer
 * press in subclasses too.
 */
#include "ui/ui_button.h"

#include "audio/audio_data.h"
#include "platform/content/reflect.h"
#include "platform/input/input.h"
#include "run/haptic_manager.h"

namespace boxer {

const PointerEvent UIButton::kKeyEvent = [] {
  PointerEvent e;
  e.pointerId = PointerEvent::kNoPointer;
  return e;
}();

void UIButton::OnPointerEnter(const PointerEvent&) {
  PointerEnter.Invoke();
}

void UIButton::OnPointerExit(const PointerEvent&) {
  PointerExit.Invoke();
}

void UIButton::OnPointerDown(const PointerEvent&) {
  // Haptics are skipped when no manager exists; the sound and event still follow.
  if (HapticManager* h = HapticManager::Instance()) h->Trigger(hapticType);
  if (audioClick) audioClick->Play();
  PointerDown.Invoke();
}

void UIButton::OnPointerUp(const PointerEvent&) {
  PointerUp.Invoke();
}

void UIButton::OnPointerClick(const PointerEvent& e) {
  PointerClick.Invoke();
  // Exactly two, so a third click in a run fires PointerClick alone, while the second fires both
  // events.
  if (e.clickCount == 2) PointerClickDouble.Invoke();
}

void UIButton::OnMove(const MoveEvent&) {
  PointerMove.Invoke();
}

void UIButton::Update() {
  if (altKey.empty()) return;
  // Two separate checks, so a key that reports down and up in one frame gives press, then release.
  if (Input::GetKeyDown(altKey)) OnPointerDown(kKeyEvent);
  if (Input::GetKeyUp(altKey)) OnPointerUp(kKeyEvent);
}

void UIButton::Register(TypeRegistry& r) {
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
}

}  // namespace boxer

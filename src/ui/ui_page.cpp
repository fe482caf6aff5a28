#include "ui/ui_page.h"

#include "audio/audio_data.h"
#include "platform/core/game_object.h"

namespace boxer {

void UIPage::In() {
  if (activeWhenIn) gameObject().SetActive(true);
  StopAllCoroutines();
  StartCoroutine("In_Internal");
}

void UIPage::Out() {
  StopAllCoroutines();
  StartCoroutine("Out_Internal");
}

void UIPage::SetState(bool value) {
  state_ = value;
  if (value)
    In();
  else
    Out();
}

void UIPage::Start() {
  if (triggerInOnStart) onIn.Invoke();
}

Routine UIPage::In_Internal() {
  co_await WaitForSeconds(delayIn);
  state_ = true;
  if (audioIn) audioIn->Play();
  onIn.Invoke();
}

Routine UIPage::Out_Internal() {
  co_await WaitForSeconds(delayOut);
  state_ = false;
  if (audioOut) audioOut->Play();
  if (disactiveWhenOut) StartCoroutine("Disactive");
  onOut.Invoke();
}

Routine UIPage::Disactive() {
  co_await WaitForSeconds(delayDisactive);
  gameObject().SetActive(false);
}

}  // namespace boxer

/*
 * Runs a page's way in and way out as delayed coroutines. In and Out first stop whatever is
 * pending and then start their own routine by the name Register gives it, so the latest call wins.
 * The routine waits, stores the state, plays the sound and fires the event.
 */
#include "ui/ui_page.h"

#include "audio/audio_data.h"
#include "platform/content/reflect.h"
#include "platform/core/game_object.h"

namespace boxer {

void UIPage::In() {
  // Activation comes first because a coroutine can't start on an inactive object.
  if (activeWhenIn) gameObject().SetActive(true);
  // This also stops a pending Disactive, so a page brought back during that wait is not switched
  // off afterwards.
  StopAllCoroutines();
  StartCoroutine("In_Internal");
}

void UIPage::Out() {
  StopAllCoroutines();
  StartCoroutine("Out_Internal");
}

void UIPage::SetState(bool value) {
  // In and Out alone change the state only after their delay; here State answers with the new
  // value at once.
  state_ = value;
  if (value)
    In();
  else
    Out();
}

void UIPage::Start() {
  // Fires the event alone: no delay or sound, and State stays as it was.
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
  // A separate wait that starts once the page counts as out: with delayOut 0.2 and delayDisactive
  // 1 the object goes inactive about 1.2 s after Out. It starts before onOut fires, so a handler
  // that calls In stops it too.
  if (disactiveWhenOut) StartCoroutine("Disactive");
  onOut.Invoke();
}

Routine UIPage::Disactive() {
  co_await WaitForSeconds(delayDisactive);
  gameObject().SetActive(false);
}

void UIPage::Register(TypeRegistry& r) {
  // State is a method, not a content field: setting it starts a transition,
  // which has no meaning while a file is being loaded.
  RegisterComponent<UIPage>(r, "UIPage")
      .Field("triggerInOnStart", &UIPage::triggerInOnStart)
      .Field("activeWhenIn", &UIPage::activeWhenIn)
      .Field("disactiveWhenOut", &UIPage::disactiveWhenOut)
      .Field("delayDisactive", &UIPage::delayDisactive)
      .Field("delayIn", &UIPage::delayIn)
      .Field("delayOut", &UIPage::delayOut)
      .Field("audioIn", &UIPage::audioIn)
      .Field("audioOut", &UIPage::audioOut)
      .Field("onIn", &UIPage::onIn)
      .Field("onOut", &UIPage::onOut)
      .Method("In", &UIPage::In)
      .Method("Out", &UIPage::Out)
      .Method("SetState", &UIPage::SetState)
      .Source("DelayIn", &UIPage::DelayIn)
      .Source("DelayOut", &UIPage::DelayOut)
      .Routine("In_Internal", &UIPage::In_Internal)
      .Routine("Out_Internal", &UIPage::Out_Internal)
      .Routine("Disactive", &UIPage::Disactive);
}

}  // namespace boxer

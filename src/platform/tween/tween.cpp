/*
 * Forwards each call on a handle to the current engine's runner, which is looked up afresh every
 * time. A handle can therefore outlive the engine: without one, settings and stops do nothing and
 * IsActive is false.
 */
#include "platform/tween/tween.h"

#include "platform/core/engine.h"
#include "platform/tween/tween_runner.h"

namespace boxer {

namespace {
TweenRunner* Runner() {
  return Engine::HasCurrent() ? &TweenRunner::Current() : nullptr;
}
}  // namespace

bool Tween::IsActive() const {
  TweenRunner* r = Runner();
  return r && r->IsActive(handle_);
}

Tween& Tween::SetEase(EaseKind ease) {
  if (TweenRunner* r = Runner()) r->SetEase(handle_, ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenRunner* r = Runner()) r->SetDelay(handle_, seconds);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenRunner* r = Runner()) r->SetUnscaled(handle_, unscaled);
  return *this;
}

Tween& Tween::OnComplete(SmallFunction<void()> action) {
  // SmallFunction can only be moved; with no runner, the action is destroyed uncalled when this
  // returns.
  if (TweenRunner* r = Runner()) r->SetCompletion(handle_, std::move(action));
  return *this;
}

void Tween::Kill() {
  if (TweenRunner* r = Runner()) r->Kill(handle_);
}

void Tween::Complete() {
  if (TweenRunner* r = Runner()) r->Complete(handle_);
}

}  // namespace boxer

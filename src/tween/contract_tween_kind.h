#pragma once
/// The kinds that keep the tween contract as TweenPosition tells it: the start
/// state is skipped once the state was written, activeWhenIn acts in both
/// directions before the state is stored, duration callbacks replace the times,
/// and an out completion fires its event before destroying and deactivating.
/// A kind may still ignore its delays (Delay), and one with
/// triggerOutWhenInComplete declares its own OnInComplete over this one.
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "tween/external_time_delegate.h"
#include "tween/tween_kind.h"

namespace boxer {

template <class Self, class V, TweenDelay Delay = TweenDelay::Applied>
class ContractTweenKind : public TweenKind<Self, V> {
 public:
  using ExternalTimeDelegate = boxer::ExternalTimeDelegate;

  bool activeWhenIn = false;
  bool destroyWhenOut = false;
  bool disactiveWhenOut = false;
  bool ignoreTimeScale = true;
  ExternalTimeDelegate externalTimeIn;
  ExternalTimeDelegate externalTimeOut;

  /// Starts a transition towards the new state; an unchanged state restarts
  /// nothing, but the first frame no longer applies the start state.
  void SetState(bool value) {
    ignoreStartState = true;
    if (value == this->state) return;
    if (activeWhenIn) this->gameObject().SetActive(true);
    this->state = value;
    this->tween.Kill();
    TransitionSettings s = this->Towards(
        value, value ? externalTimeIn.Or(this->timeIn) : externalTimeOut.Or(this->timeOut), Delay);
    s.unscaled = ignoreTimeScale;
    this->Begin(value, s);
  }
  /// Completion of a transition to in: the state, then the event.
  void OnInComplete() {
    this->state = true;
    this->onInComplete.Invoke();
  }
  /// Completion of a transition to out: the state, the event, then destroy and
  /// deactivate as configured.
  void OnOutComplete() {
    this->state = false;
    this->onOutComplete.Invoke();
    if (destroyWhenOut) Destroy(this->gameObject());
    if (disactiveWhenOut) this->gameObject().SetActive(false);
  }
  float TimeIn() const { return this->timeIn; }
  void SetTimeIn(float t) { this->timeIn = t; }
  float TimeOut() const { return this->timeOut; }
  void SetTimeOut(float t) { this->timeOut = t; }

  void Start() override {
    if (ignoreStartState) return;
    this->ForceSetState(this->startState);
  }
  void ForgetUse() { ignoreStartState = false; }

 protected:
  using TweenKind<Self, V>::TweenKind;

 private:
  bool ignoreStartState = false;
};

}  // namespace boxer

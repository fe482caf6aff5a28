#pragma once
/// The plain kinds of alpha and scale: no duration callbacks, and activeWhenIn
/// acts on the way in only, once the previous transition is killed. Their start
/// state and completions stay their own. (Colour is plain too, but activates in
/// both directions before the kill, so it starts its transitions itself.)
#include "platform/core/game_object.h"
#include "tween/tween_kind.h"

namespace boxer {

template <class Self, class V>
class PlainTweenKind : public TweenKind<Self, V> {
 public:
  bool activeWhenIn = false;
  bool disactiveWhenOut = false;
  bool destroyWhenOut = false;
  bool ignoreTimeScale = true;
  bool triggerOutWhenInComplete = false;

  /// Starts a transition towards the new state (nothing restarts when it is
  /// unchanged), activating the object on the way in when activeWhenIn is set.
  void SetState(bool value) {
    if (value == this->state) return;
    this->state = value;
    this->tween.Kill();
    if (value && activeWhenIn) this->gameObject().SetActive(true);
    TransitionSettings s =
        this->Towards(value, value ? this->timeIn : this->timeOut, TweenDelay::Applied);
    s.unscaled = ignoreTimeScale;
    this->Begin(value, s);
  }

 protected:
  using TweenKind<Self, V>::TweenKind;
};

}  // namespace boxer

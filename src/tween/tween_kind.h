#pragma once
/// What every tween component with transitions shares, whatever value it drives:
/// the in and out values, times, curves and delays, the state with In / Out and
/// their forced forms, and starting one transition at a time on the runner.
/// Self is the kind (it supplies SetValue, SetState and the completions); V its
/// value type. When a kind starts its transitions, and what it activates, writes
/// and fires around them, stays with the kind: that is where kinds differ.
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"
#include "tween/transition.h"

namespace boxer {

/// Construction defaults of the fields that differ between kinds.
template <class V>
struct TweenDefaults {
  V valueIn{};
  V valueOut{};
  float timeIn = 0;
  float timeOut = 0;
  bool startState = false;
};

/// Whether a kind's transitions wait delayIn / delayOut before moving.
enum class TweenDelay { Applied, Ignored };

template <class Self, class V>
class TweenKind : public Component {
 public:
  V valueIn;
  V valueOut;
  float timeIn;
  float timeOut;
  EaseKind easeIn = EaseKind::OutCubic;
  EaseKind easeOut = EaseKind::OutCubic;
  float delayIn = 0;
  float delayOut = 0;
  bool startState;
  ContentEvent onInComplete;
  ContentEvent onOutComplete;
  bool state = false;

  bool State() const { return state; }
  /// Plays the whole in stroke from valueOut; nothing when already in.
  void In() {
    if (state) return;
    self().SetValue(valueOut);
    self().SetState(true);
  }
  /// Plays the whole out stroke from valueIn; nothing when already out.
  void Out() {
    if (!state) return;
    self().SetValue(valueIn);
    self().SetState(false);
  }
  /// Sets the state and applies its value at once: no transition, no events, no
  /// activation; a running transition goes on.
  void ForceSetState(bool s) {
    state = s;
    self().SetValue(s ? valueIn : valueOut);
  }
  /// Replays the in stroke from valueOut, also when already in.
  void ForceIn() {
    ForceSetState(false);
    In();
  }
  /// Replays the out stroke from valueIn, also when already out.
  void ForceOut() {
    ForceSetState(true);
    Out();
  }

  /// A pooled copy's next use starts as a new component would: what this use
  /// captured (origins, the start-state skip) goes with it.
  void OnDestroy() override {
    curValue = {};
    self().ForgetUse();
  }
  /// Kinds that capture state outside their fields drop it here.
  void ForgetUse() {}

 protected:
  explicit TweenKind(const TweenDefaults<V>& d = {})
      : valueIn(d.valueIn),
        valueOut(d.valueOut),
        timeIn(d.timeIn),
        timeOut(d.timeOut),
        startState(d.startState) {}

  /// A transition towards the in (or out) value lasting duration seconds, on that
  /// direction's curve and, when the kind applies it, after that direction's delay.
  TransitionSettings Towards(bool in, float duration, TweenDelay delay) const {
    TransitionSettings s;
    s.duration = duration;
    s.ease = in ? easeIn : easeOut;
    if (delay == TweenDelay::Applied) s.delay = in ? delayIn : delayOut;
    return s;
  }

  /// Begins a transition from curValue to the in (or out) value and keeps its
  /// handle; it completes into the kind's OnInComplete (or OnOutComplete). The
  /// caller kills the previous one first.
  void Begin(bool in, const TransitionSettings& s) {
    auto get = [this] { return curValue; };
    auto set = [this](V v) { self().SetValue(v); };
    tween = in ? BeginTransition(*this, get, set, valueIn, s, [this] { self().OnInComplete(); })
               : BeginTransition(*this, get, set, valueOut, s, [this] { self().OnOutComplete(); });
  }

  /// The value last given to SetValue; the running transition starts from it.
  V curValue{};
  Tween tween;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace boxer

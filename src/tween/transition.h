#pragma once
/// How a tween component begins one transition on the engine's runner. The
/// transition is bound to the component, so the runner drops it quietly when
/// the component (or its object) is destroyed; that is what makes the captured
/// `this` of the getter, setter and completion safe.
#include <optional>

#include "platform/tween/tween.h"
#include "platform/tween/tween_runner.h"

namespace boxer {

struct TransitionSettings {
  float duration = 0;
  EaseKind ease = EaseKind::OutCubic;
  float delay = 0;
  /// Unset: the kind has no time-scale option and takes the runner's default (scaled).
  std::optional<bool> unscaled;
};

/// Begins a transition of the owner's value to end. get returns the value the
/// owner last applied, set applies one, done runs once at the end.
template <class V, class Get, class Set, class Done>
Tween BeginTransition(const Component& owner, Get get, Set set, V end, const TransitionSettings& s,
                      Done done) {
  Tween t = TweenRunner::Current().To<V>(owner.id(), get, set, end, s.duration);
  t.SetEase(s.ease);
  if (s.delay != 0) t.SetDelay(s.delay);
  if (s.unscaled) t.SetUnscaled(*s.unscaled);
  t.OnComplete(done);
  return t;
}

}  // namespace boxer

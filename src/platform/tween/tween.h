#pragma once
/// A weak, copyable handle to a tween with the chained settings of a start:
///   runner.To(...).SetEase(EaseKind::OutCubic).SetDelay(0.5f).OnComplete([this] { ... });
/// Every call on a finished or killed tween does nothing.
#include <utility>

#include "platform/tween/ease_kind.h"
#include "platform/tween/small_function.h"
#include "platform/tween/tween_handle.h"

namespace boxer {

class Tween {
 public:
  Tween() = default;
  explicit Tween(TweenHandle h) : handle_(h) {}

  TweenHandle handle() const { return handle_; }
  /// True while it runs (delay included) in the current engine's runner.
  bool IsActive() const;
  Tween& SetEase(EaseKind ease);
  /// Seconds before it starts moving, on its own time base.
  Tween& SetDelay(float seconds);
  /// True: runs on real time (also at time scale 0).
  Tween& SetUnscaled(bool unscaled = true);
  /// Called once when the value reaches the end (or on Complete). Must fit the
  /// small buffer (a few pointers of captures).
  Tween& OnComplete(SmallFunction<void()> action);
  /// Stops without completing.
  void Kill();
  /// Jumps to the end and completes.
  void Complete();
  /// Forgets the tween without touching it.
  void Reset() { handle_ = {}; }

 private:
  TweenHandle handle_;
};

}  // namespace boxer

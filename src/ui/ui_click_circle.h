#pragma once
/// A touch ripple: replaying it jumps its fade and its growth back to their
/// out values and plays both in again, even mid-way through the last ripple.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class TypeRegistry;
class TweenAlpha;
class TweenScale;

class UIClickCircle : public Component {
 public:
  static void Register(TypeRegistry& r);

  Ref<TweenAlpha> tweenAlpha;
  Ref<TweenScale> tweenScale;

  /// Replays the ripple where it stands.
  void Show();
};

}  // namespace boxer

/*
 * Restarts two tweens on each Show; either may be unset, and the other still plays.
 */
#include "ui/ui_click_circle.h"

#include "platform/content/reflect.h"
#include "tween/tween_alpha.h"
#include "tween/tween_scale.h"

namespace boxer {

void UIClickCircle::Show() {
  if (TweenAlpha* a = tweenAlpha.Get()) a->ForceIn();
  if (TweenScale* s = tweenScale.Get()) {
    // In must start from the out state, so a half-grown circle is put back there first.
    s->ForceSetState(false);
    s->In();
  }
}

void UIClickCircle::Register(TypeRegistry& r) {
  RegisterComponent<UIClickCircle>(r, "UIClickCircle")
      .Field("tweenAlpha", &UIClickCircle::tweenAlpha)
      .Field("tweenScale", &UIClickCircle::tweenScale)
      .Method("Show", &UIClickCircle::Show);
}

}  // namespace boxer

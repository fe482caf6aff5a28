#include "ui/ui_click_circle.h"

#include "tween/tween_alpha.h"
#include "tween/tween_scale.h"

namespace boxer {

void UIClickCircle::Show() {
  if (TweenAlpha* a = tweenAlpha.Get()) a->ForceIn();
  if (TweenScale* s = tweenScale.Get()) {
    s->ForceSetState(false);
    s->In();
  }
}

}  // namespace boxer

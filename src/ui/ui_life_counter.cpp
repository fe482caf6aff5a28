/*
 * Compares each new count with the last one to decide whether the icon pulses.
 */
#include "ui/ui_life_counter.h"

#include <string>
#include "platform/content/reflect.h"

#include "platform/ui/text.h"
#include "tween/tween_scale.h"

namespace boxer {

void UILifeCounter::SetCount(int v) {
  // The count starts at 0, so a first call with 3 does not pulse; going from 3 to 2 does, and
  // repeating 2 does not.
  if (v < count_)
    if (TweenScale* s = icon.Get()) {
      s->ForceSetState(false);
      s->In();
    }
  count_ = v;
  if (Text* t = text.Get()) t->SetText(std::to_string(v));
}

void UILifeCounter::Register(TypeRegistry& r) {
  RegisterComponent<UILifeCounter>(r, "UILifeCounter")
      .Field("text", &UILifeCounter::text)
      .Field("icon", &UILifeCounter::icon)
      .Method("SetCount", &UILifeCounter::SetCount);
}

}  // namespace boxer

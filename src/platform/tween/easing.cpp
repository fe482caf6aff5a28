/*
 * Turns an easing kind into its content spelling by using the enum's number as the index into a
 * fixed table of literals.
 */
#include "platform/tween/easing.h"

namespace boxer {

const char* EaseKindName(EaseKind kind) {
  // Must follow the enum's order; a forgotten entry would still compile and leave a null at the
  // end.
  static const char* const kNames[kEaseKindCount] = {
      "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
      "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
      "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
      "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
      "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
      "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
  int i = static_cast<int>(kind);
  return i >= 0 && i < kEaseKindCount ? kNames[i] : "?";
}

}  // namespace boxer

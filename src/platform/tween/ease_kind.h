#pragma once
#include <cstdint>

namespace boxer {

/// Easing curves, in their stored order (content and saved data use the numbers).
/// `Unset` means the runner's default curve, OutQuad. The Flash family is three
/// strokes (start, end, start, end): `Flash` spaces them evenly, `InFlash`,
/// `OutFlash` and `InOutFlash` spread them in time along the matching quad curve.
enum class EaseKind : uint8_t {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

/// Number of kinds; valid stored values are 0 .. kEaseKindCount - 1.
inline constexpr int kEaseKindCount = 36;

/// The name of a kind as content writes it ("OutCubic"), or "?" when out of range.
const char* EaseKindName(EaseKind kind);

}  // namespace boxer

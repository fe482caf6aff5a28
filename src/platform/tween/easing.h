#pragma once
/// The easing curves. Every curve maps t = 0 to 0 and t = 1 to 1; the elastic
/// and back curves overshoot between the ends.
#include "platform/tween/ease_kind.h"

namespace boxer {

/// Eased progress for t in [0, 1] (t outside is clamped). Unset is OutQuad;
/// an out-of-range kind is treated as Linear.
float Ease(EaseKind kind, float t);

}  // namespace boxer

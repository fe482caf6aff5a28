#pragma once
/// The haptic patterns a button or the click area asks for: the haptics
/// service's own patterns (Selection 0 to None 9), under the game's name.
#include "platform/services/haptic_pattern.h"

namespace boxer {

using HapticKind = HapticPattern;

}  // namespace boxer

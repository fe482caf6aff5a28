#pragma once
#include <cstdint>
#include <string>

#include "platform/math/vector2.h"

namespace boxer {

/// One pointer or key event of a frame. Pointer positions are in screen pixels
/// of the game's screen, origin at the bottom left.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  Vector2 position;
  std::string key;  // key events: the key's name ("Escape", "Left", "A")
};

}  // namespace boxer

#pragma once
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace boxer {

/// What the event system tells a handler about the primary pointer.
struct PointerEvent {
  /// 0 for the primary pointer; kNoPointer for a press made up by code (a key
  /// standing in for a button), whose positions mean nothing.
  static constexpr int kNoPointer = -1;
  int pointerId = 0;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 delta;          // movement since the previous event, pixels
  Vector2 pressPosition;  // where the press began
  /// Presses in a row on the same element, each within 0.3 s of the last: 1, 2, 3...
  int clickCount = 0;
  double clickTime = 0;  // real time of the last press, seconds
  bool dragging = false;
  Ref<GameObject> pointerEnter;  // the element the pointer is over
  Ref<GameObject> pointerPress;  // the element that took the press
  Ref<GameObject> pointerDrag;   // the element that takes the drag
};

enum class MoveDirection { Left, Up, Right, Down, None };

/// A navigation move (an arrow key) for the selected element.
struct MoveEvent {
  MoveDirection direction = MoveDirection::None;
  Vector2 moveVector;  // unit step: left (-1, 0), up (0, 1)...
};

}  // namespace boxer

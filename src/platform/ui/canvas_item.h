#pragma once
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace boxer {

class Graphic;

/// One graphic as the canvas laid it out this frame, in draw order: what the
/// renderer draws and what the event system raycasts.
struct CanvasItem {
  Ref<Graphic> graphic;
  Vector2 corners[4];            // screen pixels: bottom-left, top-left, top-right, bottom-right
  Vector2 boundsMin, boundsMax;  // screen-pixel bounding box of the corners
  Color color;                   // the graphic's colour with the canvas groups' alpha applied
  bool raycastTarget = false;    // the graphic is a target and no group blocks it
};

}  // namespace boxer

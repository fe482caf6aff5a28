#pragma once
/// Conversions between screen pixels and the local space of screen elements.
#include "platform/math/vector2.h"

namespace boxer {

class Camera;
class RectTransform;

namespace RectTransformUtility {
/// The point of the screen (pixels) in rect's local space (origin at its
/// pivot), on the rectangle's plane. camera null is for canvases drawn over
/// the scene; with a camera the screen ray through the point meets the plane.
/// Returns false (and leaves local untouched) when the ray misses the plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& local);
/// Whether the screen point falls inside rect.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera = nullptr);
}  // namespace RectTransformUtility

}  // namespace boxer

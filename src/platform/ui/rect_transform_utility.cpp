/*
 * Maps a screen point into a rectangle's plane by casting a ray and intersecting it in local
 * space, then tests it against the rectangle for containment.
 */
#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/ui/rect_transform.h"

namespace boxer {
namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& local) {
  // Without a camera, screen pixels serve as world x and y, and the ray runs straight along +z
  // from z = -1.
  Vector3 origin{screenPoint.x, screenPoint.y, -1}, dir{0, 0, 1};
  if (camera) {
    Ray ray = camera->ScreenPointToRay(screenPoint);
    origin = ray.origin;
    dir = ray.direction;
  }
  // Intersect in the rectangle's local space, where its plane is z = 0.
  Matrix4x4 toLocal = rect.worldToLocalMatrix();
  Vector3 o = toLocal.MultiplyPoint(origin);
  Vector3 d = toLocal.MultiplyVector(dir);
  // A ray parallel to the plane never meets it, and the division below would blow up.
  if (std::fabs(d.z) < 1e-8f) return false;
  float t = -o.z / d.z;
  // A negative t puts the plane behind the ray's start.
  if (t < 0) return false;
  local = {o.x + d.x * t, o.y + d.y * t};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
         rect.rect().Contains(local);
}

}  // namespace RectTransformUtility
}  // namespace boxer

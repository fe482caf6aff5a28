/*
 * Keeps the line's points behind bounds-checked accessors and resolves them to world space, with
 * GetWorldPosition reading through GetPosition.
 */
#include "platform/render/line_renderer.h"

#include "platform/content/reflect.h"

#include "platform/core/transform.h"

namespace boxer {

void LineRenderer::SetPositionCount(int count) {
  // A negative count cast straight to size_t would become enormous, so it is caught first.
  positions.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : Vector3::zero();
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  // In local space an index out of range yields the object's own position, because the origin
  // returned by GetPosition is transformed too.
  return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::Register(TypeRegistry& r) {
  RegisterComponent<LineRenderer, Renderer>(r, "LineRenderer")
      .Field("positions", &LineRenderer::positions)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier)
      .Field("loop", &LineRenderer::loop)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);
}

}  // namespace boxer

/*
 * Keeps a line renderer shaped as a circle: each setter stores its value and calls
 * UpdateLineRenderer, which rewrites the width, the point count and all positions from the stored
 * fields. Awake makes sure the renderer exists, and OnEnable relies on that to configure and draw
 * it.
 */
#include "fx/fx_line_renderer_circle.h"

#include <algorithm>
#include <cmath>

#include "platform/content/reflect.h"
#include "platform/render/line_renderer.h"

namespace boxer {

void FXLineRendererCircle::SetVertexCount(int value) {
  vertexCount = value;
  UpdateLineRenderer();
}

void FXLineRendererCircle::SetLineWitdh(float value) {
  lineWidth = value;
  UpdateLineRenderer();
}

void FXLineRendererCircle::SetRadius(float value) {
  radius = value;
  UpdateLineRenderer();
}

LineRenderer* FXLineRendererCircle::GetLineRenderer() {
  if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
  return lineRenderer.Get();
}

void FXLineRendererCircle::UpdateLineRenderer() {
  LineRenderer* line = GetLineRenderer();
  if (!line) return;
  line->widthMultiplier = lineWidth;
  line->SetPositionCount(vertexCount);
  // A full turn in equal steps: 40 points give about 0.157 radians, or 9 degrees, each.
  const float step = 6.2831855f / static_cast<float>(vertexCount);
  // The angle is accumulated step by step, so the rounding matches a running sum.
  float angle = 0;
  // The last point stops one step short of the first, and the renderer's loop flag closes the gap.
  // With radius 2 and 40 points, point 0 is (2, 0, 0) and point 10 is about (0, 0, 2).
  for (int i = 0; i < line->positionCount(); ++i) {
    line->SetPosition(i, {radius * std::cos(angle), 0, radius * std::sin(angle)});
    angle += step;
  }
}

void FXLineRendererCircle::Preallocate() {
  // A negative count is clamped to 0, since cast to size_t it would ask for a huge reserve.
  if (LineRenderer* line = GetComponent<LineRenderer>())
    line->positions.reserve(static_cast<size_t>(std::max(0, vertexCount)));
}

void FXLineRendererCircle::Awake() {
  if (!GetComponent<LineRenderer>()) gameObject().AddComponent<LineRenderer>();
}

void FXLineRendererCircle::OnEnable() {
  if (LineRenderer* line = GetLineRenderer()) {
    line->loop = true;
    line->useWorldSpace = false;
  }
  UpdateLineRenderer();
}

void FXLineRendererCircle::Register(TypeRegistry& r) {
  using C = FXLineRendererCircle;
  RegisterComponent<C>(r, "FXLineRendererCircle")
      .Field("vertexCount", &C::vertexCount)
      .Field("lineWidth", &C::lineWidth)
      .Field("radius", &C::radius)
      .Property("VertexCount", &C::GetVertexCount, &C::SetVertexCount)
      .Property("LineWitdh", &C::GetLineWitdh, &C::SetLineWitdh)
      .Property("Radius", &C::GetRadius, &C::SetRadius)
      .Method("UpdateLineRenderer", &C::UpdateLineRenderer);
}

}  // namespace boxer

#pragma once
/// Draws a flat circle in the object's local x-z plane with the line renderer
/// on the same object (added when missing). Setting the radius, the line width
/// or the point count redraws it at once; so does enabling the component.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class LineRenderer;
class TypeRegistry;

class FXLineRendererCircle : public Component {
 public:
  int GetVertexCount() const { return vertexCount; }
  /// Stores the point count and redraws.
  void SetVertexCount(int value);
  float GetLineWitdh() const { return lineWidth; }
  /// Stores the line width (the renderer's width multiplier) and redraws.
  void SetLineWitdh(float value);
  float GetRadius() const { return radius; }
  /// Stores the radius (local units) and redraws.
  void SetRadius(float value);
  /// The line renderer of this object, looked up again whenever the cached
  /// one is empty or gone; null when the object has none.
  boxer::LineRenderer* GetLineRenderer();

  /// Rebuilds the circle: vertexCount points from (radius, 0, 0) towards +z.
  /// Does nothing when the object has no line renderer.
  void UpdateLineRenderer();

  void Preallocate() override;
  void Awake() override;
  void OnEnable() override;

  static void Register(TypeRegistry& r);

 private:
  int vertexCount = 40;
  float lineWidth = 0.2f;
  float radius = 2;
  Ref<boxer::LineRenderer> lineRenderer;
};

}  // namespace boxer

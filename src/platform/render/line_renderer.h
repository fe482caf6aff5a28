#pragma once
/// A polyline through a list of points, drawn as a flat strip of
/// `widthMultiplier` units, optionally closed into a loop, in the object's
/// local space or in world space.
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"

namespace boxer {

class TypeRegistry;

class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(RenderRegistry::Kind::Line) {}

  /// The points, in local space (useWorldSpace false) or world space.
  std::vector<Vector3> positions;
  /// Width of the strip at every point.
  float widthMultiplier = 1;
  /// Joins the last point to the first.
  bool loop = false;
  /// Points are world positions; otherwise they move, turn and scale with the object.
  bool useWorldSpace = true;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows (new points at the origin) or shrinks the point list; negative counts as 0.
  void SetPositionCount(int count);
  /// Writes point index; an index out of range is ignored.
  void SetPosition(int index, Vector3 p);
  /// Point index, or the origin when out of range.
  Vector3 GetPosition(int index) const;
  /// Point index in world space, whichever space the points are kept in.
  Vector3 GetWorldPosition(int index) const;

  static void Register(TypeRegistry& r);
};

}  // namespace boxer

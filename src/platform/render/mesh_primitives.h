#pragma once
/// The built-in shapes the level is made of. Sizes follow the usual editor
/// conventions so content reads naturally: a unit cube, a sphere of diameter 1,
/// a capsule and a cylinder 2 high and 1 across (along Y), a 10 x 10 plane
/// facing up, and a unit quad facing -Z (towards a camera looking along +Z).
#include <string_view>

#include "platform/math/vector3.h"
#include "platform/render/mesh_data.h"

namespace boxer {

namespace MeshPrimitives {

/// A box of the given size, centred on the origin.
MeshData Box(Vector3 size = Vector3::one());
/// A box with its edges and corners rounded to radius (clamped to half the
/// smallest side), segments steps per quarter circle.
MeshData RoundedBox(Vector3 size = Vector3::one(), float radius = 0.1f, int segments = 4);
MeshData Sphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
/// Along Y: total height (including the caps) and radius.
MeshData Capsule(float height = 2, float radius = 0.5f, int longitude = 24, int capRings = 6);
MeshData Cylinder(float height = 2, float radius = 0.5f, int segments = 24);
/// In the XZ plane, normal +Y.
MeshData Plane(float width = 10, float depth = 10);
/// In the XY plane, normal -Z.
MeshData Quad(float width = 1, float height = 1);

/// The shape a MeshRenderer names ("Cube", "RoundedCube", "Sphere", "Capsule",
/// "Cylinder", "Plane", "Quad"), in its default size; false for other names.
bool ByName(std::string_view name, MeshData& out);

/// Levels of detail of the curved shapes: level 0 is ByName's shape, each
/// level after it has half the steps along every curve.
inline constexpr int kDetailLevels = 3;
/// The named shape at a level of detail, and how far its flat facets stray
/// from the true surface at most (in the shape's own units). Shapes without
/// curves have level 0 only, with an error of 0; false for an unknown name or
/// a level the shape lacks.
bool AtDetail(std::string_view name, int level, MeshData& out, float& facetError);
/// True when ByName knows name.
bool IsMeshName(std::string_view name);
/// The names ByName knows, for messages.
inline constexpr const char* kMeshNames =
    "Cube, RoundedCube, Sphere, Capsule, Cylinder, Plane or Quad";

}  // namespace MeshPrimitives

}  // namespace boxer

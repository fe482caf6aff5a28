#pragma once
/// A mesh on the CPU side: vertices with a position, a normal and a texture
/// coordinate, and triangles as index triples. Front faces wind clockwise when
/// seen from outside (the view space is left-handed), which is what
/// (b - a) x (c - a) pointing outwards gives.
#include <cstdint>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace boxer {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  /// Axis-aligned bounds of the vertices (filled by MeshBuilder::Finish).
  Vector3 boundsMin, boundsMax;
};

}  // namespace boxer

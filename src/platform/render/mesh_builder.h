#pragma once
/// Builds a MeshData triangle by triangle, and composes meshes by appending
/// transformed copies of others (a figure from primitives on its bones).
#include "platform/math/matrix4x4.h"
#include "platform/render/mesh_data.h"

namespace boxer {

class MeshBuilder {
 public:
  /// Adds a vertex; returns its index.
  uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  /// Two triangles a-b-c and a-c-d of the quad a, b, c, d (in order around it,
  /// either way round): wound to face the side the vertex normals point to.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  /// A triangle wound to face the side its vertex normals point to.
  void FacingTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// Appends mesh with its positions moved by m (normals follow, rescaled for
  /// non-uniform scale).
  void Append(const MeshData& mesh, const Matrix4x4& m);
  uint32_t vertexCount() const { return static_cast<uint32_t>(mesh_.vertices.size()); }
  /// The mesh with its bounds computed; the builder is left empty.
  MeshData Finish();

 private:
  MeshData mesh_;
};

}  // namespace boxer

/*
 * Accumulates vertices and indices in one mesh, which Finish hands over with its bounds. Vertices
 * must be added before the faces that use them, because Quad and FacingTriangle read their
 * positions and normals to choose the winding.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <utility>

namespace boxer {

uint32_t MeshBuilder::Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
  mesh_.vertices.push_back({position, normal, uv});
  return vertexCount() - 1;
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  const auto& v = mesh_.vertices;
  Vector3 pa = v[a].position, pb = v[b].position, pc = v[c].position, pd = v[d].position;
  // Both halves together, so a quad with one degenerate half (at a pole) still orients.
  Vector3 n = Vector3::Cross(pb - pa, pc - pa) + Vector3::Cross(pc - pa, pd - pa);
  // Only the side this sum points to matters, so it needs no normalising.
  Vector3 ref = v[a].normal + v[b].normal + v[c].normal + v[d].normal;
  // Zero keeps the order given, which covers quads without area and normals that cancel out.
  if (Vector3::Dot(n, ref) >= 0) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  } else {
    // Swapping the last two corners of each triangle reverses the facing but keeps the same a-c
    // diagonal.
    Triangle(a, c, b);
    Triangle(a, d, c);
  }
}

void MeshBuilder::FacingTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const auto& v = mesh_.vertices;
  Vector3 n = Vector3::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
  if (Vector3::Dot(n, v[a].normal + v[b].normal + v[c].normal) >= 0)
    Triangle(a, b, c);
  else
    Triangle(a, c, b);
}

void MeshBuilder::Append(const MeshData& mesh, const Matrix4x4& m) {
  // Taken before any vertex is added, so the appended indices can be shifted past the existing
  // ones: with 24 vertices present, index 0 becomes 24.
  uint32_t base = vertexCount();
  // Normals transform by the inverse transpose; for translate-rotate-scale
  // matrices that is the matrix applied to n divided by each axis' squared scale.
  Vector3 s2{m.at(0, 0) * m.at(0, 0) + m.at(1, 0) * m.at(1, 0) + m.at(2, 0) * m.at(2, 0),
             m.at(0, 1) * m.at(0, 1) + m.at(1, 1) * m.at(1, 1) + m.at(2, 1) * m.at(2, 1),
             m.at(0, 2) * m.at(0, 2) + m.at(1, 2) * m.at(1, 2) + m.at(2, 2) * m.at(2, 2)};
  for (const MeshVertex& v : mesh.vertices) {
    // With a scale of 2 along x, the normal's x is divided by 4 and then doubled by the matrix,
    // which halves it as the inverse transpose would. Each axis needs a nonzero scale.
    Vector3 n{v.normal.x / s2.x, v.normal.y / s2.y, v.normal.z / s2.z};
    Vertex(m.MultiplyPoint(v.position), m.MultiplyVector(n).Normalized(), v.uv);
  }
  for (uint32_t i : mesh.indices) mesh_.indices.push_back(base + i);
}

MeshData MeshBuilder::Finish() {
  MeshData out = std::move(mesh_);
  // A moved-from mesh has no guaranteed contents, so it is reset before the builder is used again.
  mesh_ = {};
  if (!out.vertices.empty()) {
    // Starts from a real vertex, so bounds of a mesh away from the origin don't stretch to include
    // it. An empty mesh keeps its default bounds.
    out.boundsMin = out.boundsMax = out.vertices[0].position;
    for (const MeshVertex& v : out.vertices) {
      out.boundsMin = {std::min(out.boundsMin.x, v.position.x),
                       std::min(out.boundsMin.y, v.position.y),
                       std::min(out.boundsMin.z, v.position.z)};
      out.boundsMax = {std::max(out.boundsMax.x, v.position.x),
                       std::max(out.boundsMax.y, v.position.y),
                       std::max(out.boundsMax.z, v.position.z)};
    }
  }
  return out;
}

}  // namespace boxer

#pragma once
/// A mesh uploaded to the GPU: its vertex and index buffers and a vertex array
/// that binds them to the fixed attribute slots 0 (position), 1 (normal) and
/// 2 (texture coordinate). Per-instance data (slots 3..8) is pointed at a
/// shared instance buffer just before each instanced draw.
#include <cstdint>
#include <memory>

#include "platform/render/mesh_data.h"

namespace boxer {

class GpuMesh {
 public:
  /// Uploads mesh (which may then be dropped); never fails for a valid GL context.
  static std::unique_ptr<GpuMesh> Upload(const MeshData& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  unsigned vao() const { return vao_; }
  int indexCount() const { return indexCount_; }
  Vector3 boundsMin() const { return boundsMin_; }
  Vector3 boundsMax() const { return boundsMax_; }
  /// Small sequential number for sort keys (stable across runs, unlike addresses).
  uint32_t serial() const { return serial_; }
  /// How far its facets stray from the curved surface they stand for, in its
  /// own units (0 when it has no curves).
  float facetError() const { return facetError_; }
  /// The same shape with fewer triangles, or null; owned by whoever made both.
  const GpuMesh* coarser() const { return coarser_; }
  void SetDetail(float facetError, const GpuMesh* coarser) {
    facetError_ = facetError;
    coarser_ = coarser;
  }

 private:
  GpuMesh() = default;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  int indexCount_ = 0;
  int64_t bytes_ = 0;
  Vector3 boundsMin_, boundsMax_;
  uint32_t serial_ = 0;
  float facetError_ = 0;
  const GpuMesh* coarser_ = nullptr;
};

}  // namespace boxer

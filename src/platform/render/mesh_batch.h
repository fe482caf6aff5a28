#pragma once
/// Every mesh of a frame, drawn instanced: items that share a mesh and a
/// texture become one draw call however many there are, with their matrices,
/// colours and shading values in one instance buffer. Opaque items are grouped
/// by (texture, mesh); transparent ones are drawn far to near; shadow casters
/// get their own grouping by mesh alone. Storage only grows, so a steady frame
/// allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector4.h"

namespace boxer {

class GpuMesh;
class Texture;

struct MeshInstance {
  Matrix4x4 model;
  Color color;
  /// x glossiness 0..1, y emission 0..1, z receives shadows (0/1), w unlit (0/1).
  Vector4 params;
};

struct MeshItem {
  const GpuMesh* mesh = nullptr;
  /// What it draws into the shadow map (a coarser level of mesh, or mesh).
  const GpuMesh* shadowMesh = nullptr;
  const Texture* texture = nullptr;  // null: untextured
  bool transparent = false;
  bool castShadows = true;
  /// Distance from the camera (sorts transparent items far to near).
  float depth = 0;
  /// Its world box's centre and radius, and the most its transform lengthens
  /// a direction of its mesh: where and how finely its shadow is drawn.
  Vector3 centre;
  float radius = 0;
  float stretch = 1;
  MeshInstance instance;
};

class MeshBatch {
 public:
  MeshBatch();
  ~MeshBatch();
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;

  void Clear();
  /// An item without a shadow mesh casts its own mesh's shadow.
  void Add(const MeshItem& item) {
    items_.push_back(item);
    if (!item.shadowMesh) items_.back().shadowMesh = item.mesh;
  }
  size_t size() const { return items_.size(); }
  /// This frame's items, until Upload.
  std::vector<MeshItem>& items() { return items_; }
  /// Groups the items and uploads their instances; once per frame, after every Add.
  void Upload();
  /// Draws the opaque groups with the bound mesh program; binds each group's
  /// texture on unit 0 (fallback when untextured) and sets useTexLocation.
  void DrawOpaque(int useTexLocation, unsigned fallbackTexture) const;
  void DrawTransparent(int useTexLocation, unsigned fallbackTexture) const;
  /// Draws the shadow casters with the bound depth program.
  void DrawShadowCasters() const;
  bool hasShadowCasters() const { return !shadowRuns_.empty(); }
  bool hasTransparent() const { return !transparentRuns_.empty(); }
  /// Bytes of the instance buffer on the GPU.
  int64_t gpuBytes() const { return capacity_; }

 private:
  struct Run {
    const GpuMesh* mesh;
    const Texture* texture;
    uint32_t first, count;
  };
  void Group(std::vector<uint32_t>& order, std::vector<Run>& runs, bool shadows);
  void DrawRuns(const std::vector<Run>& runs, int useTexLocation, unsigned fallbackTexture) const;
  std::vector<MeshItem> items_;
  struct SortKey {
    uint32_t texture, mesh, index;
  };
  std::vector<SortKey> opaqueKeys_, shadowKeys_;
  std::vector<uint32_t> opaque_, transparent_, shadow_;
  std::vector<Run> opaqueRuns_, transparentRuns_, shadowRuns_;
  std::vector<MeshInstance> upload_;
  unsigned buffer_ = 0;
  int64_t capacity_ = 0;
};

}  // namespace boxer

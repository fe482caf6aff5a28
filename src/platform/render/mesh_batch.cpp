/*
 * Turns a frame's mesh items into instanced draws. Items are added after Clear, then Upload sorts
 * indices to them, and Group copies their instances in that order into one array while recording
 * runs of equal mesh and texture. The draw methods only replay those runs against the uploaded
 * buffer, so they must follow Upload, and the meshes and textures must live until drawing is done.
 */
#include "platform/render/mesh_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/gpu_mesh.h"
#include "platform/render/gpu_stats.h"
#include "platform/render/streamed_buffer.h"
#include "platform/render/texture.h"

namespace boxer {

// 64 bytes of matrix, 16 of colour and 16 of params make six four-float attributes, which DrawRuns
// points at locations 3 to 8.
static_assert(sizeof(MeshInstance) == 96, "instance layout is read by the mesh shader");

MeshBatch::MeshBatch() {
  glGenBuffers(1, &buffer_);
}

MeshBatch::~MeshBatch() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  Gpu().bufferBytes -= capacity_;
}

// Needed before each new frame: Upload appends to most of these lists, so leftovers would be drawn
// again.
void MeshBatch::Clear() {
  items_.clear();
  opaque_.clear();
  transparent_.clear();
  shadow_.clear();
  opaqueRuns_.clear();
  transparentRuns_.clear();
  shadowRuns_.clear();
  upload_.clear();
}

// Only neighbours merge, so order decides the number of draws: meshes A, A, B, A give three runs
// with counts 2, 1, 1.
void MeshBatch::Group(std::vector<uint32_t>& order, std::vector<Run>& runs, bool shadows) {
  for (uint32_t i : order) {
    const MeshItem& it = items_[i];
    const Texture* tex = shadows ? nullptr : it.texture;
    const GpuMesh* mesh = shadows ? it.shadowMesh : it.mesh;
    uint32_t at = static_cast<uint32_t>(upload_.size());
    upload_.push_back(it.instance);
    if (!runs.empty() && runs.back().mesh == mesh && runs.back().texture == tex)
      ++runs.back().count;
    else
      runs.push_back({mesh, tex, at, 1});
  }
}

void MeshBatch::Upload() {
  // Sorted on keys gathered once, never through the items: ties break on
  // submission order so two renders of one moment match exactly.
  opaqueKeys_.clear();
  shadowKeys_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const MeshItem& it = items_[i];
    const uint32_t mesh = it.mesh->serial();
    const uint32_t shadowMesh = it.shadowMesh->serial();
    if (it.transparent) {
      // Transparent items leave the loop here, so they cast no shadow even with castShadows set.
      transparent_.push_back(i);
      continue;
    }
    opaqueKeys_.push_back({it.texture ? it.texture->serial() : 0u, mesh, i});
    if (it.castShadows) shadowKeys_.push_back({0, shadowMesh, i});
  }
  auto byKey = [](const SortKey& a, const SortKey& b) {
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.index < b.index;
  };
  std::sort(opaqueKeys_.begin(), opaqueKeys_.end(), byKey);
  std::sort(shadowKeys_.begin(), shadowKeys_.end(), byKey);
  for (const SortKey& k : opaqueKeys_) opaque_.push_back(k.index);
  for (const SortKey& k : shadowKeys_) shadow_.push_back(k.index);
  std::sort(transparent_.begin(), transparent_.end(), [&](uint32_t a, uint32_t b) {
    if (items_[a].depth != items_[b].depth) return items_[a].depth > items_[b].depth;
    return a < b;
  });
  // All three groupings share upload_, and each run's first is an index into the whole of it. An
  // opaque item that casts a shadow is therefore stored twice.
  Group(opaque_, opaqueRuns_, false);
  Group(transparent_, transparentRuns_, false);
  Group(shadow_, shadowRuns_, true);
  if (upload_.empty()) return;
  UploadStreamed(buffer_, capacity_, upload_.data(),
                 static_cast<int64_t>(upload_.size() * sizeof(MeshInstance)),
                 64 * sizeof(MeshInstance));
}

void MeshBatch::DrawRuns(const std::vector<Run>& runs, int useTexLocation,
                         unsigned fallbackTexture) const {
  // Differs from null as well as from real textures, so the first run binds even when it is
  // untextured.
  const Texture* bound = reinterpret_cast<const Texture*>(1);  // nothing bound yet
  for (const Run& r : runs) {
    // The location -2 marks the depth pass, which leaves textures and the uniform alone.
    if (useTexLocation != -2 && r.texture != bound) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, r.texture ? r.texture->id() : fallbackTexture);
      glUniform1i(useTexLocation, r.texture ? 1 : 0);
      bound = r.texture;
    }
    glBindVertexArray(r.mesh->vao());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(MeshInstance);
    // The instance attributes are pointed at the run's first instance, as the draw call has no
    // base instance argument. For first 10 and k 2 the offset is 10 * 96 + 32 = 992 bytes.
    for (GLuint k = 0; k < 6; ++k)
      glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(size_t(r.first) * stride + k * 16));
    glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(r.count));
    ++Gpu().drawCalls;
    Gpu().triangles += int64_t(r.mesh->indexCount() / 3) * r.count;
  }
  // Unbound so that later buffer or attribute calls don't alter the last mesh's vertex array.
  glBindVertexArray(0);
}

void MeshBatch::DrawOpaque(int useTexLocation, unsigned fallbackTexture) const {
  DrawRuns(opaqueRuns_, useTexLocation, fallbackTexture);
}

void MeshBatch::DrawTransparent(int useTexLocation, unsigned fallbackTexture) const {
  DrawRuns(transparentRuns_, useTexLocation, fallbackTexture);
}

void MeshBatch::DrawShadowCasters() const {
  DrawRuns(shadowRuns_, -2, 0);
}

}  // namespace boxer

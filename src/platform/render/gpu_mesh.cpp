/*
 * Copies a mesh into static GL buffers and records their layout in a vertex array, so drawing
 * needs only that array plus the instance pointers. The buffers' size is added to the shared GPU
 * statistics on upload and taken off again on destruction. The same GL context must be current for
 * both.
 */
#include "platform/render/gpu_mesh.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "platform/render/gpu_stats.h"

namespace boxer {

std::unique_ptr<GpuMesh> GpuMesh::Upload(const MeshData& mesh) {
  static uint32_t nextSerial = 1;
  std::unique_ptr<GpuMesh> g(new GpuMesh());
  g->serial_ = nextSerial++;
  g->indexCount_ = static_cast<int>(mesh.indices.size());
  g->boundsMin_ = mesh.boundsMin;
  g->boundsMax_ = mesh.boundsMax;
  glGenVertexArrays(1, &g->vao_);
  glBindVertexArray(g->vao_);
  glGenBuffers(1, &g->vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo_);
  GLsizeiptr vbytes = static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex));
  glBufferData(GL_ARRAY_BUFFER, vbytes, mesh.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g->ibo_);
  // The vertex array remembers this binding, so it has to be made while the array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo_);
  GLsizeiptr ibytes = static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t));
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // A divisor of 1 advances these slots once per instance instead of once per vertex.
  for (GLuint slot = 3; slot <= 8; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribDivisor(slot, 1);
  }
  // Unbinding keeps later index-buffer bindings from replacing the one recorded in this vertex
  // array.
  glBindVertexArray(0);
  g->bytes_ = vbytes + ibytes;
  Gpu().bufferBytes += g->bytes_;
  return g;
}

GpuMesh::~GpuMesh() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  Gpu().bufferBytes -= bytes_;
}

}  // namespace boxer

/*
 * Batches quads into few draw calls. Quads are staged under items, each with a texture and a sort
 * key; Upload orders the items, copies their vertices in that order and merges neighbours that can
 * share a texture into runs, and Draw issues one call per run. The order per batch is Clear,
 * BeginItem and Add, Upload, then Draw. Upload appends to its results, so repeating it without
 * Clear would duplicate the quads. A GL context must be current for everything but the staging
 * calls.
 */
#include "platform/render/quad_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/gpu_stats.h"
#include "platform/render/streamed_buffer.h"
#include "platform/render/texture.h"

namespace boxer {

namespace {

// Clamps to 0..1 and rounds to nearest: 0.5 becomes 128.
uint8_t Byte(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

// The vertex array remembers the attribute layout and the index buffer binding, so Upload and Draw
// only need to bind vao_ to get both back.
QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei s = sizeof(QuadVertex);
  auto at = [](size_t off) { return reinterpret_cast<void*>(off); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, at(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, at(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE makes the shader see the colour bytes 0..255 as 0..1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, at(offsetof(QuadVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, s, at(offsetof(QuadVertex, shape)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, s, at(offsetof(QuadVertex, fill)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, s, at(offsetof(QuadVertex, rect)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  Gpu().bufferBytes -= vertexCapacity_ + indexCapacity_;
}

// Empties the lists but leaves the GL buffers alone, so their storage serves the next batch.
void QuadBatch::Clear() {
  staging_.clear();
  upload_.clear();
  items_.clear();
  runs_.clear();
}

// The item's start is counted in quads, four vertices each. Its place in the list is stored too,
// to settle equal sort keys. The texture pointer is kept, so the texture must outlive the last
// Draw of this batch.
void QuadBatch::BeginItem(const Texture* texture, double sortKey) {
  uint32_t first = static_cast<uint32_t>(staging_.size() / 4);
  items_.push_back({texture, sortKey, first, 0, static_cast<uint32_t>(items_.size())});
}

// Corners go bottom left, bottom right, top right, top left in the quad's own axes, and the first
// one takes uvMax.y. The rect attribute carries each corner's offset from the centre plus the half
// size: for a half size of (50, 20) it runs from (-50, -20) to (50, 20).
void QuadBatch::Add(const Vector3 corners[4], Vector2 uvMin, Vector2 uvMax, Color color,
                    const QuadStyle& style, Vector2 halfSize) {
  if (items_.empty()) BeginItem(nullptr);
  QuadVertex v{};
  v.color[0] = Byte(color.r);
  v.color[1] = Byte(color.g);
  v.color[2] = Byte(color.b);
  v.color[3] = Byte(color.a);
  v.shape[0] = style.mode;
  v.shape[1] = style.kind;
  v.shape[2] = style.cornerRadius;
  v.fill[0] = style.fill;
  v.fill[1] = style.fillAmount;
  v.fill[2] = static_cast<float>(style.fillOrigin);
  v.fill[3] = style.fillClockwise ? 1.0f : 0.0f;
  v.rect[2] = halfSize.x;
  v.rect[3] = halfSize.y;
  const Vector2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, uvMin};
  const Vector2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    v.position = corners[i];
    v.uv = uv[i];
    v.rect[0] = local[i].x * halfSize.x;
    v.rect[1] = local[i].y * halfSize.y;
    staging_.push_back(v);
  }
  ++items_.back().quadCount;
}

void QuadBatch::Upload(bool sortItems) {
  if (sortItems)
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      // std::sort does not keep equal elements in order, so the index makes items with the same
      // key draw as they were added.
      return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
  for (const Item& it : items_) {
    if (it.quadCount == 0) continue;
    uint32_t at = static_cast<uint32_t>(upload_.size() / 4);
    upload_.insert(upload_.end(), staging_.begin() + size_t(it.firstQuad) * 4,
                   staging_.begin() + size_t(it.firstQuad + it.quadCount) * 4);
    Run* last = runs_.empty() ? nullptr : &runs_.back();
    // An item without a texture joins any run, and a run without one adopts the first it meets.
    // The sequence none, A, none, B gives two runs: three items with A, then one with B.
    if (last && (!it.texture || !last->texture || last->texture == it.texture)) {
      if (!last->texture) last->texture = it.texture;
      last->quadCount += it.quadCount;
    } else {
      runs_.push_back({it.texture, at, it.quadCount});
    }
  }
  if (upload_.empty()) return;
  uint32_t quads = static_cast<uint32_t>(upload_.size() / 4);
  glBindVertexArray(vao_);
  // The index pattern is the same for any quads, so it is rewritten only when it must grow.
  // Capacity doubles from at least 256: a first batch of 300 quads gets room for 512.
  if (quads > indexQuads_) {
    uint32_t n = std::max<uint32_t>(indexQuads_ * 2, 256);
    while (n < quads) n *= 2;
    std::vector<uint32_t> idx(size_t(n) * 6);  // only while growing, never in a steady frame
    for (uint32_t q = 0; q < n; ++q) {
      uint32_t b = q * 4;
      uint32_t* o = &idx[size_t(q) * 6];
      o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
    }
    int64_t bytes = static_cast<int64_t>(idx.size() * sizeof(uint32_t));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, idx.data(), GL_STATIC_DRAW);
    Gpu().bufferBytes += bytes - indexCapacity_;
    indexCapacity_ = bytes;
    indexQuads_ = n;
  }
  UploadStreamed(vbo_, vertexCapacity_, upload_.data(),
                 static_cast<int64_t>(upload_.size() * sizeof(QuadVertex)),
                 1024 * sizeof(QuadVertex));
  glBindVertexArray(0);
}

// Sets no shader program or uniforms; those are up to the caller. Texture unit 0 is left active
// with the last run's texture bound.
void QuadBatch::Draw(unsigned fallbackTexture) const {
  if (runs_.empty()) return;
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs_) {
    glBindTexture(GL_TEXTURE_2D, r.texture ? r.texture->id() : fallbackTexture);
    // The offset into the index buffer is in bytes: a run starting at quad 10 begins at 10 * 6 * 4
    // = 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(r.firstQuad) * 6 * sizeof(uint32_t)));
    ++Gpu().drawCalls;
    Gpu().triangles += int64_t(r.quadCount) * 2;
  }
  glBindVertexArray(0);
}

}  // namespace boxer

#pragma once
/// Flat quads of a frame in one dynamic vertex buffer: sprites, particles,
/// line segments and glyphs in the world, and every canvas element on the
/// screen. Quads are grouped into items (one sprite, one particle system, one
/// text); items may be sorted before upload, and consecutive items that can
/// share the bound texture become one draw call. Untextured quads (shapes
/// drawn by the shader) join any group. Storage only grows.
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace boxer {

class Texture;

/// How the quad shader fills a quad.
struct QuadStyle {
  enum Mode : uint8_t { Flat = 0, Glyph = 1, Textured = 2 };
  enum Kind : uint8_t { Rectangle = 0, RoundedRectangle = 1, Ellipse = 2, SoftDisc = 3 };
  enum Fill : uint8_t { NoFill = 0, Horizontal = 1, Vertical = 2, Radial = 3 };
  Mode mode = Flat;
  Kind kind = Rectangle;
  /// Corner radius of a rounded rectangle, in the same units as the half size.
  float cornerRadius = 0;
  Fill fill = NoFill;
  float fillAmount = 1;
  /// Horizontal/vertical: 0 left/bottom, 1 right/top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
};

struct QuadVertex {
  Vector3 position;
  Vector2 uv;
  uint8_t color[4];
  float shape[4];
  float fill[4];
  float rect[4];
};

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void Clear();
  /// Starts an item drawn with texture (null: flat shapes only); sortKey orders
  /// items when Upload sorts (lower first).
  void BeginItem(const Texture* texture, double sortKey = 0);
  /// Adds a quad to the current item. corners go bottom-left, bottom-right,
  /// top-right, top-left; uvMin/uvMax map texture rows top-down (v = 0 on top);
  /// halfSize is the quad's half extent in the units of cornerRadius.
  void Add(const Vector3 corners[4], Vector2 uvMin, Vector2 uvMax, Color color,
           const QuadStyle& style, Vector2 halfSize);
  /// Sorts the items (when sortItems) and uploads; once per frame, after every Add.
  void Upload(bool sortItems);
  /// Draws with the bound quad program; fallbackTexture goes on unit 0 for flat groups.
  void Draw(unsigned fallbackTexture) const;
  size_t quadCount() const { return staging_.size() / 4; }
  int64_t gpuBytes() const { return vertexCapacity_ + indexCapacity_; }

 private:
  struct Item {
    const Texture* texture;
    double key;
    uint32_t firstQuad, quadCount, index;
  };
  struct Run {
    const Texture* texture;
    uint32_t firstQuad, quadCount;
  };
  std::vector<QuadVertex> staging_, upload_;
  std::vector<Item> items_;
  std::vector<Run> runs_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  int64_t vertexCapacity_ = 0, indexCapacity_ = 0;
  uint32_t indexQuads_ = 0;
};

}  // namespace boxer

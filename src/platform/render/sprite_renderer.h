#pragma once
/// A flat textured quad (or a plain shape) facing the camera's view, tinted by colour.
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/renderer.h"

namespace boxer {

class TypeRegistry;

/// What a sprite renderer without a texture draws.
enum class SpriteShape { Square = 0, Circle = 1 };

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(RenderRegistry::Kind::Sprite) {}

  /// Texture path under content/; empty draws `shape` instead.
  std::string sprite;
  SpriteShape shape = SpriteShape::Square;
  /// Tint, multiplied with the texture; alpha is the sprite's opacity.
  Color color = Color::white();
  /// Size in local units.
  Vector2 size{1, 1};
  bool flipX = false;
  bool flipY = false;
  /// Draw order among sprites; higher is drawn later (on top).
  int sortingOrder = 0;

  static void Register(TypeRegistry& r);
};

}  // namespace boxer

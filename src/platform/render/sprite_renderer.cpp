/*
 * Registers the sprite shapes and the renderer's editable members with a type registry, each under
 * a string name.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/content/reflect.h"

namespace boxer {

void SpriteRenderer::Register(TypeRegistry& r) {
  // These numbers repeat the enumerators' values in the header, so both must change together.
  RegisterEnum<SpriteShape>(r, "SpriteShape", {{"Square", 0}, {"Circle", 1}});
  RegisterComponent<SpriteRenderer, Renderer>(r, "SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("shape", &SpriteRenderer::shape)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace boxer

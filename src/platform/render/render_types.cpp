#include "platform/render/render_types.h"

#include "platform/content/reflect.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace boxer {

void RegisterRenderTypes(TypeRegistry& r) {
  RegisterAsset<Material>(r, "Material")
      .Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("texture", &Material::texture)
      .Field("floats", &Material::floats)
      .Field("vectors", &Material::vectors);

  RegisterEnum<SpriteShape>(r, "SpriteShape", {{"Square", 0}, {"Circle", 1}});

  RegisterComponent<Renderer>(r, "Renderer").Field("materials", &Renderer::materials);
  RegisterComponent<SpriteRenderer, Renderer>(r, "SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("shape", &SpriteRenderer::shape)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  RegisterComponent<MeshRenderer, Renderer>(r, "MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace boxer

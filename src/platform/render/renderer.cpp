/*
 * Keeps a renderer's first material and lists the renderer in the current RenderRegistry from
 * enable to disable.
 */
#include "platform/render/renderer.h"

#include "platform/content/reflect.h"

namespace boxer {

const std::shared_ptr<Material>& Renderer::material() const {
  // A reference is returned, so the empty case needs a null pointer that outlives the call.
  static const std::shared_ptr<Material> none;
  return materials.empty() ? none : materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials.front() = std::move(m);
}

void Renderer::OnEnable() {
  RenderRegistry::Current().Add(*this, kind_, drawIndex_);
}

void Renderer::OnDisable() {
  // The index starts at -1, so a renderer that was never listed removes nothing.
  if (drawIndex_ >= 0) RenderRegistry::Current().Remove(drawIndex_);
}

void Renderer::Register(TypeRegistry& r) {
  RegisterComponent<Renderer>(r, "Renderer").Field("materials", &Renderer::materials);
}

}  // namespace boxer

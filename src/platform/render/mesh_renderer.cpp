/*
 * Exposes a mesh renderer's fields to content, checking the mesh name against the built-in shapes.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/content/read_context.h"
#include "platform/content/reflect.h"
#include "platform/render/mesh_primitives.h"

namespace boxer {

namespace {

// The rule returns an empty string to accept a name and the problem text to reject it. An empty
// name passes, as it means nothing to draw.
FieldRule<std::string> KnownMesh() {
  return [](const std::string& name, ReadContext&) {
    return name.empty() || MeshPrimitives::IsMeshName(name)
               ? std::string()
               : "unknown mesh \"" + name + "\" (" + MeshPrimitives::kMeshNames + ")";
  };
}

}  // namespace

void MeshRenderer::Register(TypeRegistry& r) {
  RegisterComponent<MeshRenderer, Renderer>(r, "MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh, KnownMesh())
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace boxer

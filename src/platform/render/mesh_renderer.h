#pragma once
/// Draws a mesh with the renderer's materials and property block.
#include <string>

#include "platform/render/renderer.h"

namespace boxer {

class TypeRegistry;

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(RenderRegistry::Kind::Mesh) {}

  /// Mesh path under content/, or a built-in shape: "Cube", "Sphere", "Capsule",
  /// "Cylinder", "Plane", "Quad". Empty draws nothing.
  std::string mesh;
  bool castShadows = true;
  bool receiveShadows = true;

  static void Register(TypeRegistry& r);
};

}  // namespace boxer

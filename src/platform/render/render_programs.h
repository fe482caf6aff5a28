#pragma once
/// The renderer's compiled programs and their uniform locations, looked up
/// once so a frame sets uniforms without string searches.
#include <memory>
#include <string>

#include "platform/render/shader.h"

namespace boxer {

class RenderPrograms {
 public:
  /// Compiles the built-in programs. Null and error (naming the program and
  /// the driver's message) when one does not compile.
  static std::unique_ptr<RenderPrograms> Create(std::string& error);

  std::unique_ptr<Shader> mesh, shadow, quad;
  struct MeshUniforms {
    int viewProj, lightViewProj, tex, shadowMap, useTex, cameraPos, lightDir, lightColor, ambient,
        shadow, fogColor, fog, pointCount, pointPos, pointColor;
  } m{};
  int shadowLightViewProj = -1;
  int quadViewProj = -1, quadTex = -1;
};

}  // namespace boxer

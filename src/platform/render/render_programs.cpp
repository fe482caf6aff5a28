/*
 * Compiles the mesh, shadow and quad programs in turn and stores their uniform locations beside
 * them. The first failure ends Create with null, and the programs already built are released with
 * the half-filled object.
 */
#include "platform/render/render_programs.h"

#include "platform/render/builtin_shaders.h"

namespace boxer {

std::unique_ptr<RenderPrograms> RenderPrograms::Create(std::string& error) {
  using namespace BuiltinShaders;
  auto p = std::make_unique<RenderPrograms>();
  p->mesh = Shader::Compile("builtin/mesh", kMeshVertex, kMeshFragment, error);
  if (!p->mesh) return nullptr;
  p->shadow = Shader::Compile("builtin/shadow", kShadowVertex, kShadowFragment, error);
  if (!p->shadow) return nullptr;
  p->quad = Shader::Compile("builtin/quad", kQuadVertex, kQuadFragment, error);
  if (!p->quad) return nullptr;
  const Shader& s = *p->mesh;
  // The values fill MeshUniforms by position, and all are ints, so a changed order still compiles
  // but sends values to the wrong uniforms. Keep both lists in step.
  p->m = {s.Uniform("uViewProj"),   s.Uniform("uLightViewProj"), s.Uniform("uTex"),
          s.Uniform("uShadowMap"),  s.Uniform("uUseTex"),        s.Uniform("uCameraPos"),
          s.Uniform("uLightDir"),   s.Uniform("uLightColor"),    s.Uniform("uAmbient"),
          s.Uniform("uShadow"),     s.Uniform("uFogColor"),      s.Uniform("uFog"),
          s.Uniform("uPointCount"), s.Uniform("uPointPos"),      s.Uniform("uPointColor")};
  p->shadowLightViewProj = p->shadow->Uniform("uLightViewProj");
  p->quadViewProj = p->quad->Uniform("uViewProj");
  p->quadTex = p->quad->Uniform("uTex");
  return p;
}

}  // namespace boxer

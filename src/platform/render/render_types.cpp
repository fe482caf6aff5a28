/*
 * Describes the render module's content to a TypeRegistry: the value types, the Material asset and
 * the components, with their fields by name. RegisterRenderTypes is the entry point; it registers
 * the value types first, then Material, then calls each component's own Register. Two field rules
 * check Material's shader and texture; a rule returns an empty string to accept a value and an
 * error message to refuse it.
 */
#include "platform/render/render_types.h"

#include "platform/content/asset_cache.h"
#include "platform/content/read_context.h"
#include "platform/content/reflect.h"
#include "platform/render/animation_curve.h"
#include "platform/render/constraint_rig.h"
#include "platform/render/gradient.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace boxer {

namespace {

FieldRule<std::string> KnownShader() {
  return [](const std::string& name, ReadContext&) {
    // The match is exact, so "unlit" is refused. The empty name passes; SceneRenderer compares
    // only with "Unlit" and "Transparent", so it draws like "Standard".
    for (const char* known : {"", "Standard", "Unlit", "Transparent"})
      if (name == known) return std::string();
    return "unknown shader \"" + name + "\" (Standard, Unlit or Transparent)";
  };
}

// The image must be there, inside the content folder, and decodable; it is
// read again when the renderer first draws it.
FieldRule<std::string> LoadableTexture() {
  return [](const std::string& path, ReadContext& ctx) {
    // A material without a texture is valid; SceneRenderer::LookOf then gives it a null texture.
    if (path.empty()) return std::string();
    std::string error;
    // Resolve signals failure by an empty result and leaves the reason in error, which becomes the
    // tail of the message.
    std::string full = ctx.assets().Resolve(path, error);
    if (full.empty()) return "texture " + error;
    // No fault means the probe passed, and the rule accepts the path.
    std::optional<LoadError> fault = Texture::Probe(full);
    return fault ? fault->message : std::string();
  };
}

void RegisterValueTypes(TypeRegistry& r) {
  // Content written for other tools may spell a clamped end "Once" or "ClampForever".
  RegisterEnum<WrapMode>(
      r, "WrapMode",
      {{"Clamp", 0}, {"Loop", 1}, {"PingPong", 2}, {"Once", 0}, {"ClampForever", 0}});
  RegisterRecord<Keyframe>(r, "Keyframe")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
  // The keys go through a getter and setter pair, so a loaded list passes through SetKeys instead
  // of straight into a member.
  RegisterRecord<AnimationCurve>(r, "AnimationCurve")
      .Property("keys", &AnimationCurve::keys, &AnimationCurve::SetKeys)
      .Field("preWrapMode", &AnimationCurve::preWrapMode)
      .Field("postWrapMode", &AnimationCurve::postWrapMode);
  RegisterRecord<GradientKey>(r, "GradientKey")
      .Field("time", &GradientKey::time)
      .Field("color", &GradientKey::color);
  RegisterRecord<Gradient>(r, "Gradient").Field("keys", &Gradient::keys);
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& r) {
  RegisterValueTypes(r);
  RegisterAsset<Material>(r, "Material")
      .Field("shader", &Material::shader, KnownShader())
      .Field("color", &Material::color)
      .Field("texture", &Material::texture, LoadableTexture())
      .Field("floats", &Material::floats)
      .Field("vectors", &Material::vectors);
  // Components, each registering its own fields (bases before the kinds built on them).
  Renderer::Register(r);
  SpriteRenderer::Register(r);
  MeshRenderer::Register(r);
  LineRenderer::Register(r);
  ParticleSystem::Register(r);
  Light::Register(r);
  ConstraintRig::Register(r);
  Outline::Register(r);
  PostProcessVolume::Register(r);
  RenderSettings::Register(r);
}

}  // namespace boxer

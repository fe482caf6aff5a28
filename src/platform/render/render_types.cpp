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
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace boxer {

namespace {

FieldRule<std::string> KnownMesh() {
  return [](const std::string& name, ReadContext&) {
    return name.empty() || MeshPrimitives::IsMeshName(name)
               ? std::string()
               : "unknown mesh \"" + name + "\" (" + MeshPrimitives::kMeshNames + ")";
  };
}

FieldRule<std::string> KnownShader() {
  return [](const std::string& name, ReadContext&) {
    for (const char* known : {"", "Standard", "Unlit", "Transparent"})
      if (name == known) return std::string();
    return "unknown shader \"" + name + "\" (Standard, Unlit or Transparent)";
  };
}

// The image must be there, inside the content folder, and decodable; it is
// read again when the renderer first draws it.
FieldRule<std::string> LoadableTexture() {
  return [](const std::string& path, ReadContext& ctx) {
    if (path.empty()) return std::string();
    std::string error;
    std::string full = ctx.assets().Resolve(path, error);
    if (full.empty()) return "texture " + error;
    return Texture::Probe(full);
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
  RegisterRecord<AnimationCurve>(r, "AnimationCurve")
      .Property("keys", &AnimationCurve::keys, &AnimationCurve::SetKeys)
      .Field("preWrapMode", &AnimationCurve::preWrapMode)
      .Field("postWrapMode", &AnimationCurve::postWrapMode);
  RegisterRecord<GradientKey>(r, "GradientKey")
      .Field("time", &GradientKey::time)
      .Field("color", &GradientKey::color);
  RegisterRecord<Gradient>(r, "Gradient").Field("keys", &Gradient::keys);
}

void RegisterRenderers(TypeRegistry& r) {
  RegisterAsset<Material>(r, "Material")
      .Field("shader", &Material::shader, KnownShader())
      .Field("color", &Material::color)
      .Field("texture", &Material::texture, LoadableTexture())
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
      .Field("mesh", &MeshRenderer::mesh, KnownMesh())
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
  RegisterComponent<LineRenderer, Renderer>(r, "LineRenderer")
      .Field("positions", &LineRenderer::positions)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier)
      .Field("loop", &LineRenderer::loop)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);
}

void RegisterParticles(TypeRegistry& r) {
  RegisterEnum<SimulationSpace>(r, "SimulationSpace", {{"Local", 0}, {"World", 1}});
  RegisterEnum<ParticleShape>(r, "ParticleShape",
                              {{"Point", 0}, {"Sphere", 1}, {"Cone", 2}, {"Box", 3}});
  RegisterRecord<ParticleBurst>(r, "ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count, Between<int>(0, ParticleSystem::kMaxParticlesLimit))
      .Field("cycles", &ParticleBurst::cycles)
      .Field("interval", &ParticleBurst::interval);
  using PS = ParticleSystem;
  RegisterComponent<PS>(r, "ParticleSystem")
      .Field("duration", &PS::duration)
      .Field("looping", &PS::looping)
      .Field("playOnAwake", &PS::playOnAwake)
      .Field("startDelay", &PS::startDelay)
      .Field("startLifetime", &PS::startLifetime)
      .Field("startSpeed", &PS::startSpeed)
      .Field("startSize", &PS::startSize)
      .Field("startColor", &PS::startColor)
      .Field("startColorMax", &PS::startColorMax)
      .Field("gravityModifier", &PS::gravityModifier)
      .Field("simulationSpace", &PS::simulationSpace)
      // The pool is reserved whole when the system is made.
      .Field("maxParticles", &PS::maxParticles, Between<int>(0, ParticleSystem::kMaxParticlesLimit))
      .Field("randomSeed", &PS::randomSeed)
      .Field("emissionEnabled", &PS::emissionEnabled)
      .Field("rateOverTime", &PS::rateOverTime)
      .Field("bursts", &PS::bursts)
      .Field("shape", &PS::shape)
      .Field("shapeRadius", &PS::shapeRadius)
      .Field("shapeAngle", &PS::shapeAngle)
      .Field("shapeBoxSize", &PS::shapeBoxSize)
      .Field("colorOverLifetimeEnabled", &PS::colorOverLifetimeEnabled)
      .Field("colorOverLifetime", &PS::colorOverLifetime)
      .Field("sizeOverLifetimeEnabled", &PS::sizeOverLifetimeEnabled)
      .Field("sizeOverLifetime", &PS::sizeOverLifetime)
      .Method("Play", static_cast<void (PS::*)(bool)>(&PS::Play))
      .Method("Stop", static_cast<void (PS::*)(bool, bool)>(&PS::Stop))
      .Method("Clear", &PS::Clear)
      .Method("Emit", &PS::Emit);
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& r) {
  RegisterValueTypes(r);
  RegisterRenderers(r);
  RegisterParticles(r);

  RegisterEnum<LightType>(r, "LightType", {{"Directional", 0}, {"Point", 1}});
  // "type" names the component itself in content files, so content sets the kind as lightType.
  RegisterComponent<Light>(r, "Light")
      .Field("type", &Light::type)
      .Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("castShadows", &Light::castShadows);
  RegisterComponent<ConstraintRig>(r, "ConstraintRig").Field("weight", &ConstraintRig::weight);
}

}  // namespace boxer

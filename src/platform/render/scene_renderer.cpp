#include "platform/render/scene_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/glyph_emitter.h"
#include "platform/render/gpu_assets.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/gpu_stats.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_programs.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_layout.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/world_text.h"

namespace boxer {

namespace {

Color MaterialColor(const Renderer& r, const Material* m) {
  Color base = m ? m->color : Color::white();
  const MaterialPropertyBlock& b = r.propertyBlock();
  return b.isEmpty() ? base : b.GetColor("_Color", base);
}

}  // namespace

SceneRenderer::SceneRenderer() {
  lastMeshName_.reserve(256);
}

void SceneRenderer::Begin(const RenderView& view) {
  view_ = view;
  lights_ = SceneLights{};
  sawSun_ = sawLight_ = sawSettings_ = false;
  meshes_.Clear();
  quads_.Clear();
  lookCount_ = 0;  // materials may have changed since the last frame
  frustum_ = ViewFrustum::FromViewProjection(view.projection * view.view);
  pixelsPerUnitAtUnitDepth_ = view.projection.at(1, 1) * 0.5f * float(view.pixelHeight);
  visibleMeshes_ = sceneMeshes_ = 0;
}

void SceneRenderer::Gather(RenderRegistry& registry, const UiSystem* ui, GpuAssets& assets) {
  using Kind = RenderRegistry::Kind;
  const std::vector<RenderRegistry::Entry>& entries = registry.entries();
  std::vector<MeshBounds>& bounds = registry.bounds();
  // Each frame a sixteenth of the meshes is looked at afresh, in turn.
  constexpr uint32_t kRecheckEvery = 16;
  const uint32_t turn = gathers_++ % kRecheckEvery;
  constexpr size_t kAhead = 8;  // transforms fetched ahead: their reads overlap
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + kAhead < entries.size()) __builtin_prefetch(entries[i + kAhead].transform);
    const RenderRegistry::Entry& e = entries[i];
    if (!e.component) continue;
    switch (e.kind) {
      case Kind::Mesh:
        AddMesh(static_cast<const MeshRenderer&>(*e.component), *e.transform, bounds[i],
                i % kRecheckEvery == turn, assets);
        break;
      case Kind::Sprite:
        AddSprite(static_cast<const SpriteRenderer&>(*e.component), assets);
        break;
      case Kind::Line:
        AddLine(static_cast<const LineRenderer&>(*e.component));
        break;
      case Kind::Particles:
        AddParticles(static_cast<const ParticleSystem&>(*e.component));
        break;
      case Kind::Light:
        AddLight(static_cast<const Light&>(*e.component));
        break;
      case Kind::Settings: {
        if (!sawSettings_) lights_.look = static_cast<const RenderSettings&>(*e.component).look;
        sawSettings_ = true;
        break;
      }
    }
  }
  if (ui)
    for (WorldText* t : ui->worldTexts()) AddWorldText(*t, assets);
  // A scene without any light keeps the default sun and its shadows.
  if (!sawLight_) lights_.sunShadows = true;
}

void SceneRenderer::AddLight(const Light& light) {
  Color col = light.color * light.intensity;
  if (!sawLight_) lights_.sunColor = Color::black();  // real lights replace the default sun
  sawLight_ = true;
  if (light.type == LightType::Directional) {
    if (!sawSun_) {
      lights_.sunDirection = light.transform().forward().Normalized();
      lights_.sunColor = col;
      lights_.sunShadows = light.castShadows;
      sawSun_ = true;
    }
  } else if (lights_.pointCount < SceneLights::kMaxPoints) {
    int i = lights_.pointCount++;
    lights_.pointPosition[i] = light.transform().position();
    lights_.pointRange[i] = light.range;
    lights_.pointColor[i] = col;
  }
}

const GpuMesh* SceneRenderer::MeshOf(const MeshRenderer& r, GpuAssets& assets) {
  if (r.mesh.empty()) return nullptr;
  // Neighbours in the list mostly share a shape: one look-up for a run of them.
  if (r.mesh != lastMeshName_) {
    lastMeshName_ = r.mesh;  // within its reserved capacity: no allocation
    lastMesh_ = assets.MeshNamed(r.mesh);
  }
  return lastMesh_;
}

namespace {

// Levels of detail: the coarsest level whose facets stray under half a pixel
// (or shadow-map texel) from the true curve where the shape stands; at a
// whole pixel a coin far down the track on a small window shows as a hexagon.
// A small or far shape gets few triangles, and on a small window every shape
// does, so the driver's work per vertex shrinks with the pixels as its work
// per pixel does.
constexpr float kFacetPixels = 0.5f;

const GpuMesh* CoarsestWithin(const GpuMesh* mesh, float pixelsPerUnit) {
  while (mesh->coarser() && mesh->coarser()->facetError() * pixelsPerUnit <= kFacetPixels)
    mesh = mesh->coarser();
  return mesh;
}

}  // namespace

const GpuMesh* SceneRenderer::DetailFor(const MeshBounds& b) const {
  const GpuMesh* mesh = b.mesh;
  if (!mesh->coarser() || !view_.hasCamera || view_.pixelHeight <= 0) return mesh;
  const float nearest =
      std::max(0.01f, Vector3::Dot(b.centre - view_.position, view_.forward) - b.radius);
  const Matrix4x4& p = view_.projection;
  const float clipW = std::max(1e-4f, p.at(3, 2) * nearest + p.at(3, 3));
  return CoarsestWithin(mesh, b.stretch * pixelsPerUnitAtUnitDepth_ / clipW);
}

bool SceneRenderer::PlaceShadowMap() {
  const SceneLook& look = lights_.look;
  if (!view_.hasCamera || !lights_.sunShadows || look.shadowStrength <= 0 ||
      look.shadowDistance <= 0 || view_.shadowTexels <= 0)
    return false;
  // A square region in front of the camera, seen along the sunlight; its
  // centre snaps to whole shadow texels so shadows do not crawl as the camera moves.
  shadowRadius_ = look.shadowDistance * 0.5f;
  shadowDepth_ = shadowRadius_ * 4;
  Vector3 centre = view_.position + view_.forward * shadowRadius_;
  Vector3 dir = lights_.sunDirection;
  Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  lightView_ = Matrix4x4::TRS({}, Quaternion::LookRotation(dir, up), Vector3::one()).Inverse();
  Vector3 c = lightView_.MultiplyPoint(centre);
  float texel = 2 * shadowRadius_ / static_cast<float>(view_.shadowTexels);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  shadowCentre_ = c;
  lightViewProj_ = OrthographicMatrix(c.x - shadowRadius_, c.x + shadowRadius_, c.y - shadowRadius_,
                                      c.y + shadowRadius_, c.z - shadowDepth_, c.z + shadowDepth_) *
                   lightView_;
  return true;
}

void SceneRenderer::PrepareShadowCasters() {
  // A caster outside the shadow map's region (the shapes far down the view)
  // would only be clipped, after the driver had paid for its vertices. The
  // map spreads its texels evenly over the region, mostly far fewer per unit
  // than the screen has pixels near the camera; shadows are never drawn
  // finer than their shape.
  if (!shadowsPlaced_) return;
  const float texelsPerUnit = float(view_.shadowTexels) / (2 * shadowRadius_);
  for (MeshItem& item : meshes_.items()) {
    if (!item.castShadows) continue;
    Vector3 p = lightView_.MultiplyPoint(item.centre) - shadowCentre_;
    if (std::fabs(p.x) > shadowRadius_ + item.radius ||
        std::fabs(p.y) > shadowRadius_ + item.radius ||
        std::fabs(p.z) > shadowDepth_ + item.radius) {
      item.castShadows = false;
      continue;
    }
    if (item.mesh->coarser())
      item.shadowMesh = CoarsestWithin(item.mesh, item.stretch * texelsPerUnit);
  }
}

const SceneRenderer::MaterialLook& SceneRenderer::LookOf(const Material* m, GpuAssets& assets) {
  for (int i = 0; i < lookCount_; ++i)
    if (looks_[i].material == m) return looks_[i];
  MaterialLook& l = looks_[lookCount_ < kLooks ? lookCount_++ : (lookCount_ = 1, 0)];
  l.material = m;
  l.texture = m && !m->texture.empty() ? assets.TextureAt(m->texture) : nullptr;
  l.color = m ? m->color : Color::white();
  l.glossiness = m ? m->GetFloat("_Glossiness", 0.2f) : 0.2f;
  l.emission = m ? m->GetFloat("_Emission", 0.0f) : 0.0f;
  l.unlit = m && m->shader == "Unlit";
  l.transparentShader = m && m->shader == "Transparent";
  return l;
}

void SceneRenderer::FillBounds(const MeshRenderer& r, Transform& t, MeshBounds& b,
                               GpuAssets& assets) {
  b.version = t.worldVersion();
  b.mesh = MeshOf(r, assets);
  b.castShadows = r.castShadows;
  if (!b.mesh) return;
  const Matrix4x4& model = t.localToWorldMatrix();
  ViewFrustum::WorldBox(model, b.mesh->boundsMin(), b.mesh->boundsMax(), b.centre, b.half);
  b.radius = b.half.Magnitude();
  float most = 0;
  for (int c = 0; c < 3; ++c)
    most = std::max(most, Vector3{model.at(0, c), model.at(1, c), model.at(2, c)}.SqrMagnitude());
  b.stretch = std::sqrt(most);
}

void SceneRenderer::AddMesh(const MeshRenderer& r, Transform& t, MeshBounds& b, bool recheck,
                            GpuAssets& assets) {
  // Culled on its record alone, unless its transform moved or its turn to be
  // looked at again has come (a changed shape or shadow flag shows then).
  if (recheck || b.version != t.worldVersion()) FillBounds(r, t, b, assets);
  if (!b.mesh) return;
  // Kept a little outside the view too: a caster just beside it may still
  // throw its shadow in (the figures are no taller than this).
  constexpr float kShadowReach = 2.5f;
  if (view_.hasCamera &&
      !frustum_.IntersectsWorldBox(b.centre, b.half, b.castShadows ? kShadowReach : 0)) {
    ++sceneMeshes_;
    return;
  }
  // Drawn: its own fields hold, whatever its record said.
  if (MeshOf(r, assets) != b.mesh || r.castShadows != b.castShadows) {
    FillBounds(r, t, b, assets);
    return AddMesh(r, t, b, false, assets);
  }
  ++sceneMeshes_;
  if (!view_.hasCamera || !b.castShadows || frustum_.IntersectsWorldBox(b.centre, b.half))
    ++visibleMeshes_;
  const Material* m = r.materials.empty() ? nullptr : r.materials.front().get();
  const MaterialLook& look = LookOf(m, assets);
  const MaterialPropertyBlock& block = r.propertyBlock();
  const bool plain = block.isEmpty();
  MeshItem item;
  item.mesh = DetailFor(b);
  item.centre = b.centre;
  item.radius = b.radius;
  item.stretch = b.stretch;
  item.texture = look.texture;
  Color color = plain ? look.color : block.GetColor("_Color", look.color);
  item.transparent = color.a < 0.999f || look.transparentShader;
  item.castShadows = b.castShadows && !item.transparent;
  const Matrix4x4& model = t.localToWorldMatrix();
  item.instance.model = model;
  item.instance.color = color;
  item.instance.params = {plain ? look.glossiness : block.GetFloat("_Glossiness", look.glossiness),
                          plain ? look.emission : block.GetFloat("_Emission", look.emission),
                          r.receiveShadows ? 1.0f : 0.0f, look.unlit ? 1.0f : 0.0f};
  if (item.transparent) {
    Vector3 p{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
    item.depth = Vector3::Dot(p - view_.position, view_.forward);
  }
  meshes_.Add(item);
}

double SceneRenderer::QuadSortKey(int order, Vector3 position) const {
  // Higher sorting orders on top; within one order, far before near.
  float depth = Vector3::Dot(position - view_.position, view_.forward);
  return double(order) * 1e7 - double(depth);
}

void SceneRenderer::AddSprite(const SpriteRenderer& s, GpuAssets& assets) {
  const Texture* tex = s.sprite.empty() ? nullptr : assets.TextureAt(s.sprite);
  if (!s.sprite.empty() && !tex) return;  // the broken file was logged once
  const Matrix4x4& m = s.transform().localToWorldMatrix();
  float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
  Vector3 c[4] = {m.MultiplyPoint({-hx, -hy, 0}), m.MultiplyPoint({hx, -hy, 0}),
                  m.MultiplyPoint({hx, hy, 0}), m.MultiplyPoint({-hx, hy, 0})};
  QuadStyle style;
  style.mode = tex ? QuadStyle::Textured : QuadStyle::Flat;
  style.kind = !tex && s.shape == SpriteShape::Circle ? QuadStyle::Ellipse : QuadStyle::Rectangle;
  Vector2 uv0{s.flipX ? 1.0f : 0.0f, s.flipY ? 1.0f : 0.0f};
  Vector2 uv1{s.flipX ? 0.0f : 1.0f, s.flipY ? 0.0f : 1.0f};
  const Material* mat = s.materials.empty() ? nullptr : s.materials.front().get();
  Color tint = s.color;
  if (s.HasPropertyBlock() || mat) tint = tint * MaterialColor(s, mat);
  quads_.BeginItem(tex, QuadSortKey(s.sortingOrder, s.transform().position()));
  quads_.Add(c, uv0, uv1, tint, style, {hx, hy});
}

void SceneRenderer::AddParticles(const ParticleSystem& p) {
  if (p.particleCount() == 0) return;
  const Matrix4x4& m = p.transform().localToWorldMatrix();
  bool local = p.simulationSpace == SimulationSpace::Local;
  QuadStyle style;
  style.kind = QuadStyle::Ellipse;
  quads_.BeginItem(nullptr, QuadSortKey(0, p.transform().position()));
  for (const Particle& q : p.particles()) {
    Vector3 at = local ? m.MultiplyPoint(q.position) : q.position;
    float h = q.size * 0.5f;
    Vector3 r = view_.right * h, u = view_.up * h;
    Vector3 c[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
    quads_.Add(c, {0, 0}, {1, 1}, q.color, style, {h, h});
  }
}

void SceneRenderer::AddLine(const LineRenderer& l) {
  int n = l.positionCount();
  if (n < 2) return;
  const Matrix4x4& m = l.transform().localToWorldMatrix();
  auto point = [&](int i) {
    Vector3 p = l.positions[i % n];
    return l.useWorldSpace ? p : m.MultiplyPoint(p);
  };
  float half = l.widthMultiplier * 0.5f;
  if (!l.useWorldSpace) half *= l.transform().lossyScale().x;
  int segments = l.loop ? n : n - 1;
  QuadStyle style;
  quads_.BeginItem(nullptr, QuadSortKey(0, point(0)));
  Vector3 a = point(0);
  for (int i = 0; i < segments; ++i) {
    Vector3 b = point(i + 1);
    Vector3 dir = b - a;
    // Faces the camera: the strip's width lies across the view of the segment.
    Vector3 side = Vector3::Cross(dir, view_.position - (a + b) * 0.5f).Normalized() * half;
    // Reaching half a width past each end closes the gaps at the joints.
    Vector3 ext = dir.Normalized() * half;
    Vector3 c[4] = {a - ext - side, b + ext - side, b + ext + side, a - ext + side};
    float t = (i + 0.5f) / segments;
    Color col = Color::LerpUnclamped(l.startColor, l.endColor, t);
    quads_.Add(c, {0, 0}, {1, 1}, col, style, {dir.Magnitude() * 0.5f + half, half});
    a = b;
  }
}

void SceneRenderer::AddWorldText(WorldText& t, GpuAssets& assets) {
  // A faded-out text blends to nothing: none of its quads is worth a draw.
  if (t.text().empty() || t.color().a <= 0) return;
  const Font* font = t.font().get();
  const TextAtlas& atlas = assets.AtlasFor(font);
  const Matrix4x4& m = t.transform().localToWorldMatrix();
  Vector3 origin = m.MultiplyPoint({0, 0, 0});
  Vector3 xAxis = m.MultiplyVector({1, 0, 0}), yAxis = m.MultiplyVector({0, 1, 0});
  quads_.BeginItem(&atlas.texture(), QuadSortKey(0, origin));
  const TextLayout& layout = t.layout();
  if (!atlas.isBuiltin() && !layout.lines().empty()) {
    EmitLaidOutText(quads_, atlas, font, layout, t.text(), t.characterSize(), t.color(), origin,
                    xAxis, yAxis);
  } else {
    // Without its font the toolkit laid nothing out: the built-in font lays it out here.
    TextLayoutOptions o;
    o.fontSize = t.characterSize();
    EmitText(quads_, atlas, t.text(), o, t.color(), origin, xAxis, yAxis);
  }
}

void SceneRenderer::Upload() {
  shadowsPlaced_ = PlaceShadowMap();
  PrepareShadowCasters();
  meshes_.Upload();
  quads_.Upload(true);
}

void SceneRenderer::DrawShadows(const RenderPrograms& programs, RenderTarget& shadowMap) {
  shadowsDrawn_ = false;
  if (!shadowsPlaced_ || !meshes_.hasShadowCasters()) return;
  shadowMap.Bind();
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  programs.shadow->Use();
  glUniformMatrix4fv(programs.shadowLightViewProj, 1, GL_FALSE, lightViewProj_.m);
  meshes_.DrawShadowCasters();
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowsDrawn_ = true;
}

void SceneRenderer::Draw(const RenderPrograms& programs, const RenderTarget* shadowMap,
                         unsigned white) {
  const SceneLook& look = lights_.look;
  glClearColor(look.background.r, look.background.g, look.background.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view_.hasCamera) return;
  Matrix4x4 viewProj = view_.projection * view_.view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // left-handed view space: outward faces wind clockwise on screen
  glDisable(GL_BLEND);

  const auto& u = programs.m;
  programs.mesh->Use();
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m);
  glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, lightViewProj_.m);
  glUniform1i(u.tex, 0);
  glUniform1i(u.shadowMap, 1);
  glUniform3f(u.cameraPos, view_.position.x, view_.position.y, view_.position.z);
  Vector3 toSun = -lights_.sunDirection;
  glUniform3f(u.lightDir, toSun.x, toSun.y, toSun.z);
  glUniform3f(u.lightColor, lights_.sunColor.r, lights_.sunColor.g, lights_.sunColor.b);
  glUniform3f(u.ambient, look.ambient.r, look.ambient.g, look.ambient.b);
  float texel = shadowMap ? 1.0f / static_cast<float>(shadowMap->width()) : 0;
  glUniform4f(u.shadow, look.shadowStrength, texel, 0.0015f, shadowsDrawn_ ? 1.0f : 0.0f);
  glUniform3f(u.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
  glUniform3f(u.fog, look.fogStart, look.fogEnd, look.fog ? 1.0f : 0.0f);
  glUniform1i(u.pointCount, lights_.pointCount);
  float pos[4 * SceneLights::kMaxPoints] = {}, col[4 * SceneLights::kMaxPoints] = {};
  for (int i = 0; i < lights_.pointCount; ++i) {
    Vector3 p = lights_.pointPosition[i];
    pos[i * 4] = p.x, pos[i * 4 + 1] = p.y, pos[i * 4 + 2] = p.z;
    pos[i * 4 + 3] = lights_.pointRange[i] > 1e-3f ? lights_.pointRange[i] : 1e-3f;
    col[i * 4] = lights_.pointColor[i].r, col[i * 4 + 1] = lights_.pointColor[i].g;
    col[i * 4 + 2] = lights_.pointColor[i].b;
  }
  glUniform4fv(u.pointPos, SceneLights::kMaxPoints, pos);
  glUniform4fv(u.pointColor, SceneLights::kMaxPoints, col);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap ? shadowMap->texture() : 0);
  meshes_.DrawOpaque(u.useTex, white);
  if (meshes_.hasTransparent()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    meshes_.DrawTransparent(u.useTex, white);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);

  // Flat quads: both sides, blended, tested against the meshes but not hiding each other.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  programs.quad->Use();
  glUniformMatrix4fv(programs.quadViewProj, 1, GL_FALSE, viewProj.m);
  glUniform1i(programs.quadTex, 0);
  quads_.Draw(white);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace boxer

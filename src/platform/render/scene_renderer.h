#pragma once
/// Draws the 3D scene of a frame: gathers the listed renderers of the live
/// scenes (meshes, sprites, particle systems, lines, world texts) and the
/// lights, renders the sun's shadow map, then the opaque meshes, the
/// transparent ones and the flat quads, through the main camera. Batched:
/// meshes sharing a shape and texture are one instanced draw, quads sharing a
/// texture one draw, whatever their number. A curved shape is drawn at the
/// coarsest of its levels of detail whose facets stray under half a pixel
/// where it stands (its shadow under half a shadow-map texel): the triangles
/// of a frame shrink with the window, as its pixels do.
#include <string>
#include "platform/render/mesh_batch.h"

#include "platform/render/quad_batch.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_view.h"
#include "platform/render/view_frustum.h"

namespace boxer {

class GameObject;
class GpuAssets;
class GpuMesh;
class Material;
class Texture;
class Transform;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderPrograms;
class RenderTarget;
class Light;
class RenderRegistry;
class SpriteRenderer;
class UiSystem;
class WorldText;

class SceneRenderer {
 public:
  SceneRenderer();

  /// Clears last frame's lists; call before Gather.
  void Begin(const RenderView& view);
  /// Adds every listed drawable and light, and the toolkit's world texts.
  void Gather(RenderRegistry& registry, const UiSystem* ui, GpuAssets& assets);
  /// Sorts and uploads the lists (after every Gather).
  void Upload();
  /// Renders the shadow map (when the sun casts shadows and something casts one).
  void DrawShadows(const RenderPrograms& programs, RenderTarget& shadowMap);
  /// Renders into the bound target: clears to the background, then meshes and quads.
  void Draw(const RenderPrograms& programs, const RenderTarget* shadowMap, unsigned white);

  const SceneLights& lights() const { return lights_; }
  /// Instances and quads gathered this frame.
  size_t meshCount() const { return meshes_.size(); }
  /// Meshes of this frame inside the camera's view proper, and all the meshes
  /// the gathering looked at (culled or not).
  size_t visibleMeshCount() const { return visibleMeshes_; }
  size_t sceneMeshCount() const { return sceneMeshes_; }
  size_t quadCount() const { return quads_.quadCount(); }
  int64_t gpuBytes() const { return meshes_.gpuBytes() + quads_.gpuBytes(); }

 private:
  using MeshBounds = RenderRegistry::MeshBounds;
  // What the meshes of a frame need from a material, looked up once a frame.
  struct MaterialLook {
    const Material* material;
    const Texture* texture;
    Color color;
    float glossiness, emission;
    bool unlit, transparentShader;
  };
  const GpuMesh* MeshOf(const MeshRenderer& r, GpuAssets& assets);
  const GpuMesh* DetailFor(const MeshBounds& b) const;
  bool PlaceShadowMap();
  void PrepareShadowCasters();
  const MaterialLook& LookOf(const Material* m, GpuAssets& assets);
  void FillBounds(const MeshRenderer& r, Transform& t, MeshBounds& b, GpuAssets& assets);
  void AddMesh(const MeshRenderer& r, Transform& t, MeshBounds& b, bool recheck, GpuAssets& assets);
  void AddSprite(const SpriteRenderer& s, GpuAssets& assets);
  void AddParticles(const ParticleSystem& p);
  void AddLine(const LineRenderer& l);
  void AddLight(const Light& light);
  void AddWorldText(WorldText& t, GpuAssets& assets);
  double QuadSortKey(int order, Vector3 position) const;

  RenderView view_;
  ViewFrustum frustum_;
  // A shape's pixels per unit of its size one unit in front of the camera.
  float pixelsPerUnitAtUnitDepth_ = 0;
  size_t visibleMeshes_ = 0, sceneMeshes_ = 0;
  SceneLights lights_;
  bool sawSun_ = false, sawLight_ = false, sawSettings_ = false;
  // Where this frame's shadow map lies (placed in Upload): world to light
  // space, and the region's centre there, half width and half depth.
  bool shadowsPlaced_ = false;
  Matrix4x4 lightView_, lightViewProj_;
  Vector3 shadowCentre_;
  float shadowRadius_ = 0, shadowDepth_ = 0;
  bool shadowsDrawn_ = false;
  MeshBatch meshes_;
  QuadBatch quads_;
  uint32_t gathers_ = 0;
  std::string lastMeshName_;
  const GpuMesh* lastMesh_ = nullptr;
  static constexpr int kLooks = 16;
  MaterialLook looks_[kLooks];
  int lookCount_ = 0;
};

}  // namespace boxer

#pragma once
/// Draws the 3D scene of a frame: gathers the enabled renderers of the live
/// scenes (meshes, sprites, particle systems, lines, world texts) and the
/// lights, renders the sun's shadow map, then the opaque meshes, the
/// transparent ones and the flat quads, through the main camera. Batched:
/// meshes sharing a shape and texture are one instanced draw, quads sharing a
/// texture one draw, whatever their number.
#include "platform/render/mesh_batch.h"
#include "platform/render/quad_batch.h"
#include "platform/render/render_view.h"
#include "platform/render/view_frustum.h"

namespace boxer {

class GameObject;
class GpuAssets;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderPrograms;
class RenderTarget;
class Scene;
class SpriteRenderer;
class WorldText;

class SceneRenderer {
 public:
  SceneRenderer() = default;

  /// Clears last frame's lists; call before Gather.
  void Begin(const RenderView& view);
  /// Adds every drawable and light of a live scene.
  void Gather(Scene& scene, GpuAssets& assets);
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
  void AddMesh(const MeshRenderer& r, GpuAssets& assets);
  void AddSprite(const SpriteRenderer& s, GpuAssets& assets);
  void AddParticles(const ParticleSystem& p);
  void AddLine(const LineRenderer& l);
  void AddWorldText(WorldText& t, GpuAssets& assets);
  double QuadSortKey(int order, Vector3 position) const;

  RenderView view_;
  ViewFrustum frustum_;
  size_t visibleMeshes_ = 0, sceneMeshes_ = 0;
  SceneLights lights_;
  bool sawSun_ = false, sawLight_ = false, sawSettings_ = false;
  Matrix4x4 lightViewProj_;
  bool shadowsDrawn_ = false;
  MeshBatch meshes_;
  QuadBatch quads_;
};

}  // namespace boxer

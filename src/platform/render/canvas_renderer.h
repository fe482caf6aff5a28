#pragma once
/// Draws the screen layouts over the scene: every live canvas, back to front,
/// each graphic in the order its canvas listed it (images with their shapes,
/// sprites and fills; texts in their fonts), with the canvas groups' alpha the
/// canvas already applied. Consecutive elements that can share a texture are
/// one draw call, so a screen of plain shapes and texts costs one or two.
#include "platform/render/quad_batch.h"

namespace boxer {

class Canvas;
class GpuAssets;
class RenderPrograms;
class UiSystem;
struct CanvasItem;

class CanvasRenderer {
 public:
  /// Collects the canvases of ui (after its layout pass) for a screen of
  /// width x height pixels.
  void Gather(const UiSystem& ui, GpuAssets& assets);
  /// Uploads (after Gather).
  void Upload() { quads_.Upload(false); }
  /// Draws over the bound target, whose size is width x height pixels.
  void Draw(const RenderPrograms& programs, unsigned white, int width, int height);
  size_t quadCount() const { return quads_.quadCount(); }
  int64_t gpuBytes() const { return quads_.gpuBytes(); }
  /// Direct access for code that draws its own screen overlays.
  QuadBatch& quads() { return quads_; }

 private:
  void AddItem(const Canvas& canvas, const CanvasItem& item, GpuAssets& assets);
  QuadBatch quads_;
};

}  // namespace boxer

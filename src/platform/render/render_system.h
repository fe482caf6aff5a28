#pragma once
/// The renderer's engine module: once a device is open, every frame's render
/// step draws the live scenes through the main camera and the canvases over
/// them into the game's screen, and shows it in the window. Without a device
/// (headless sim) the step does nothing.
#include <memory>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/gpu_assets.h"
#include "platform/render/render_device.h"
#include "platform/render/scene_renderer.h"

namespace boxer {

/// What the last frame cost.
struct RenderFrameStats {
  /// Seconds of CPU time in the renderer (gathering, uploads, GL calls), not
  /// counting the wait for the display.
  double cpuSeconds = 0;
  /// The part spent before the first GL draw: gathering, sorting and building
  /// the batches (our own code, whatever the driver costs).
  double prepareSeconds = 0;
  int drawCalls = 0;
  /// Meshes gathered (drawn or casting a shadow), those inside the view
  /// proper, and all the meshes the gathering looked at before culling.
  int meshes = 0;
  int meshesVisible = 0;
  int meshesInScenes = 0;
  int quads = 0;
  int canvasQuads = 0;
};

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  int order() const override { return 100; }
  void OnRender() override;

  /// Opens the window or offscreen context and sets the engine's screen size
  /// to the game's screen. False and error when no GL ES 3.0 context can be had.
  bool Open(const RenderOptions& options, std::string& error);
  /// Releases every GPU object and the context.
  void Close();
  bool isOpen() const { return device_ != nullptr; }
  /// The open device, or null.
  RenderDevice* device() const { return device_.get(); }
  /// Renders a frame now (the render step calls it; screenshots of a state
  /// reached without a frame may too).
  void Render();
  /// The first part of Render alone: what the frame will draw, gathered from
  /// the scenes and canvases (no drawing; for timing it apart).
  void Gather();
  const RenderFrameStats& lastFrame() const { return stats_; }
  /// Bytes the renderer holds on the GPU in buffers and textures.
  int64_t gpuBytes() const;
  /// Show each frame in the window (on by default; off for timing the renderer alone).
  bool presentEachFrame = true;
  /// Draw in every frame's render step (on by default; off when only chosen
  /// frames are drawn through Render, as screenshots of a long run are).
  bool renderEachFrame = true;

 private:
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<GpuAssets> assets_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<CanvasRenderer> canvas_;
  RenderFrameStats stats_;
};

}  // namespace boxer

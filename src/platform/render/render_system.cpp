/*
 * Runs one frame from the live components to the window. Render fits the targets, calls Gather to
 * collect scene and canvas quads, uploads both, draws the shadow map, then the scene, then the
 * canvas on top, and resolves the screen. OnRender adds the showing in the window. Everything
 * needs an open device, and Open builds the parts that Close takes down in reverse.
 */
#include "platform/render/render_system.h"

#include <chrono>

#include "platform/camera/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/render/gpu_stats.h"
#include "platform/render/render_registry.h"
#include "platform/ui/ui_system.h"

namespace boxer {

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
  Close();
}

bool RenderSystem::Open(const RenderOptions& options, std::string& error) {
  // The old context and its objects go before new ones are made, so a failed Open leaves the
  // system closed.
  Close();
  device_ = RenderDevice::Create(options, error);
  if (!device_) return false;
  assets_ = std::make_unique<GpuAssets>(Engine::Current().config().contentDir);
  scene_ = std::make_unique<SceneRenderer>();
  // Culling records point at the meshes of the assets just replaced.
  if (auto* registry = Engine::Current().FindSystem<RenderRegistry>()) registry->ForgetBounds();
  canvas_ = std::make_unique<CanvasRenderer>();
  Screen::SetResolution(device_->screenWidth(), device_->screenHeight());
  return true;
}

void RenderSystem::Close() {
  // The device owns the GL context, so it goes last, after everything that may hold GL objects.
  canvas_.reset();
  scene_.reset();
  assets_.reset();
  device_.reset();
}

int64_t RenderSystem::gpuBytes() const {
  return Gpu().bufferBytes + Gpu().textureBytes;
}

void RenderSystem::OnRender() {
  if (!device_ || !renderEachFrame) return;
  Render();
  if (presentEachFrame) device_->Present();
}

void RenderSystem::Render() {
  if (!device_) return;
  auto start = std::chrono::steady_clock::now();
  // Must come before Gather, which copies the target's pixel height and the shadow map's size into
  // the view.
  device_->FitScreenToWindow();
  Gather();
  stats_.prepareSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  scene_->Upload();
  canvas_->Upload();
  const RenderPrograms& programs = device_->programs();
  scene_->DrawShadows(programs, device_->shadowMap());
  device_->screen().Bind();
  scene_->Draw(programs, &device_->shadowMap(), assets_->whiteTexture());
  canvas_->Draw(programs, assets_->whiteTexture(), device_->screenWidth(), device_->screenHeight());
  device_->screen().Resolve();
  // Taken before OnRender presents, so the buffer swap is not in the time.
  stats_.cpuSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Read after the last draw, as Gather reset the frame's counters at its start.
  stats_.drawCalls = Gpu().drawCalls;
  stats_.meshes = static_cast<int>(scene_->meshCount());
  stats_.meshesVisible = static_cast<int>(scene_->visibleMeshCount());
  stats_.meshesInScenes = static_cast<int>(scene_->sceneMeshCount());
  stats_.quads = static_cast<int>(scene_->quadCount());
  stats_.canvasQuads = static_cast<int>(canvas_->quadCount());
}

void RenderSystem::Gather() {
  if (!device_) return;
  Gpu().ResetFrame();
  RenderView view;
  if (Camera* cam = Camera::main()) {
    Transform& t = cam->transform();
    view.hasCamera = true;
    view.view = cam->worldToCameraMatrix();
    view.projection = cam->projectionMatrix();
    view.position = t.position();
    view.forward = t.forward();
    view.right = t.right();
    view.up = t.up();
    view.pixelHeight = device_->pixelHeight();
    view.shadowTexels = device_->shadowMap().width();
  }
  Engine& engine = Engine::Current();
  RenderRegistry& registry = engine.System<RenderRegistry>();
  // Moves entries, so it runs before the scene renderer visits the registry.
  registry.Compact();
  const UiSystem* ui = engine.FindSystem<UiSystem>();
  scene_->Begin(view);
  scene_->Gather(registry, ui, *assets_);
  // Without a UI system the batch is emptied, so quads of an earlier frame are not drawn again.
  if (ui)
    canvas_->Gather(*ui, *assets_);
  else
    canvas_->quads().Clear();
}

}  // namespace boxer

// The renderer's cost on the autoplayed first level, rendered offscreen at the
// game's 1080 x 1920 while the boxer punches through the first wall: the track,
// coins, traps, walls, both figures with their sun, shadows and fog, world
// texts, particles and the HUD canvas.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "level_scene.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"

#include "common/alloc_counter.h"

using namespace boxer;

int main() {
  EngineConfig config;
  config.contentDir = BOXER_CONTENT_DIR_FOR_BENCH;
  config.echoLog = false;
  Engine engine(config);
  RenderSystem& renderer = engine.System<RenderSystem>();
  RenderOptions options;
  options.window.offscreen = true;
  std::string error;
  if (!renderer.Open(options, error)) {
    std::printf("render_bench: skipped, no offscreen GL ES 3.0 context (%s)\n", error.c_str());
    return 0;
  }
  if (!PlayLevelTo(engine, 14.0, error)) {
    std::printf("render_bench: the first level did not load: %s\n", error.c_str());
    return 1;
  }
  auto frame = [&](int n) {
    engine.Frame(1.0f / 60);
    glFinish();  // keep the driver's rasteriser from running ahead of the count
    (void)n;
  };
  for (int i = 0; i < 60; ++i) frame(i);  // warm: caches, atlases, buffer growth

  const int kFrames = 200;
  double cpu = 0, worst = 0, prepare = 0;
  int drawCalls = 0;
  long allocations = 0;
  for (int i = 0; i < kFrames; ++i) {
    engine.Frame(1.0f / 60);  // the other modules' steps (layout) for this frame
    glFinish();               // so the measured call does not wait for the previous frame
    bench::StartCountingAllocations();
    renderer.Render();  // measured alone: the renderer's own work
    allocations += bench::StopCountingAllocations();
    glFinish();
    cpu += renderer.lastFrame().cpuSeconds;
    prepare += renderer.lastFrame().prepareSeconds;
    worst = std::max(worst, renderer.lastFrame().cpuSeconds);
    drawCalls = std::max(drawCalls, renderer.lastFrame().drawCalls);
  }
  const RenderFrameStats& s = renderer.lastFrame();
  std::printf("scene_meshes=%d\nscene_quads=%d\ncanvas_quads=%d\n", s.meshes, s.quads,
              s.canvasQuads);
  // Our own work: gathering, sorting and batching, before the first GL call.
  std::printf("render_cpu_ms_per_frame=%.3f  (goal: < 2)\n", prepare / kFrames * 1e3);
  // The rest is inside GL calls (uploads and draws); on a software driver
  // (llvmpipe) they do the driver's vertex and pixel work on this thread.
  std::printf("render_gl_calls_ms_per_frame=%.3f\n", (cpu - prepare) / kFrames * 1e3);
  std::printf("render_cpu_with_gl_calls_ms_per_frame=%.3f\n", cpu / kFrames * 1e3);
  std::printf("render_cpu_with_gl_calls_ms_worst_frame=%.3f\n", worst * 1e3);
  std::printf("draw_calls_per_frame=%d  (goal: <= 100)\n", drawCalls);
  std::printf("allocations_per_steady_frame=%.2f  (goal: 0)\n", double(allocations) / kFrames);
  std::printf("gpu_memory_mb=%.2f  (goal: < 32)\n", double(renderer.gpuBytes()) / (1 << 20));
  return 0;
}

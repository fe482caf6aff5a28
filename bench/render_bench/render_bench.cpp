// The renderer's cost on the autoplayed levels, rendered offscreen: the first
// level and the one ten times as long, each while the boxer runs towards the
// first wall (the track, coins, traps, walls, both figures with their sun,
// shadows and fog, world texts, particles and the HUD canvas).
//
// Per level, 200 frames at the game's 1080 x 1920: the whole of Render (the
// gathering, uploads and GL submission, up to the resolve of the screen) in
// this thread's CPU time, and the part of it outside the driver's functions
// (our own work, whatever the GPU; a software driver does its vertex work
// inside the calls, on this thread); its wall time up to glFinish beside it; the
// GL calls and uploaded bytes of a frame (counted by stand-ins for the
// driver's functions, gl_call_counter.cpp); the meshes gathered against those
// inside the camera's view; the allocations of our code (everything allocated
// while gathering, and operator new in the rest; the driver's own C
// allocations inside GL calls are reported apart).
// Then the first level again at a render scale of 0.5 (540 x 960 pixels, a
// 540 x 960 window's worth) against 1, in one run at the same moment: the wall
// time of a frame up to glFinish, the driver's pixel work included, the
// interval between frames drawn back to back, and the triangles drawn.
// Figures over frames are their median, 99th percentile and worst.
#include <GLES3/gl3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gl_call_counter.h"
#include "level_scene.h"
#include "platform/core/engine.h"
#include "platform/render/gpu_stats.h"
#include "platform/render/render_system.h"

#include "common/alloc_counter.h"
#include "common/print_figure.h"

using namespace boxer;
using bench::PrintFigure;

namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

void PrintFrames(const std::string& name, const std::vector<double>& ms, const char* p99Goal) {
  PrintFigure((name + "_median").c_str(), Percentile(ms, 0.5));
  PrintFigure((name + "_p99").c_str(), Percentile(ms, 0.99), p99Goal);
  PrintFigure((name + "_worst").c_str(), Percentile(ms, 1.0));
}

std::unique_ptr<Engine> MakeEngine() {
  EngineConfig config;
  config.contentDir = BOXER_CONTENT_DIR_FOR_BENCH;
  config.echoLog = false;
  return std::make_unique<Engine>(config);
}

bool Open(RenderSystem& renderer, float scale, std::string& error) {
  RenderOptions options;
  options.window.offscreen = true;
  options.renderScale = scale;
  return renderer.Open(options, error);
}

// The figures of one level; 1 on a failure, 2 when no GL context exists.
int MeasureLevel(const char* scene, const std::string& prefix) {
  std::unique_ptr<Engine> engine = MakeEngine();
  RenderSystem& renderer = engine->System<RenderSystem>();
  std::string error;
  if (!Open(renderer, 1, error)) {
    std::printf("render_bench: skipped, no offscreen GL ES 3.0 context (%s)\n", error.c_str());
    return 2;
  }
  if (!PlayLevelTo(*engine, scene, 14.0, error)) {
    std::printf("render_bench: %s did not load: %s\n", scene, error.c_str());
    return 1;
  }
  for (int i = 0; i < 60; ++i) engine->Frame(1.0f / 60), glFinish();  // caches, atlases, buffers

  const int kFrames = 200;
  std::vector<double> cpu, own, wall, gather;
  int64_t glCalls = 0, uploads = 0;
  long ours = 0, driver = 0;
  int drawCalls = 0, gathered = 0, visible = 0, inScenes = 0;
  double worstShare = 0;
  for (int i = 0; i < kFrames; ++i) {
    engine->Frame(1.0f / 60);  // the other modules' steps (layout) for this frame
    glFinish();                // so the measured call does not wait for the previous frame
    // The gathering alone, for its allocations: our code, no driver inside.
    bench::StartCountingAllocations();
    renderer.Gather();
    ours += bench::StopCountingAllocations();
    const bench::GlCounts before = bench::gGl;
    auto start = std::chrono::steady_clock::now();
    double cpu0 = ThreadSeconds();
    bench::StartCountingAllocations();
    renderer.Render();
    long all = bench::StopCountingAllocations();
    long byNew = bench::OperatorNewCalls();
    cpu.push_back((ThreadSeconds() - cpu0) * 1e3);
    own.push_back(cpu.back() - (bench::gGl.driverSeconds - before.driverSeconds) * 1e3);
    glFinish();
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    ours += byNew;
    driver += all - byNew;
    glCalls += bench::gGl.calls - before.calls;
    uploads += bench::gGl.uploadBytes - before.uploadBytes;
    const RenderFrameStats& s = renderer.lastFrame();
    gather.push_back(s.prepareSeconds * 1e3);
    drawCalls = std::max(drawCalls, s.drawCalls);
    gathered = s.meshes, visible = s.meshesVisible, inScenes = s.meshesInScenes;
    if (s.meshesVisible > 0) worstShare = std::max(worstShare, double(s.meshes) / s.meshesVisible);
  }
  const RenderFrameStats& s = renderer.lastFrame();
  const char* p = prefix.c_str();
  std::printf("%sscene_quads=%d\n%scanvas_quads=%d\n", p, s.quads, p, s.canvasQuads);
  PrintFigure((prefix + "meshes_in_scenes").c_str(), inScenes);
  PrintFigure((prefix + "meshes_visible").c_str(), visible);
  PrintFigure((prefix + "meshes_gathered").c_str(), gathered);
  PrintFigure((prefix + "meshes_gathered_to_visible_worst").c_str(), worstShare, "<=1.2");
  PrintFrames(prefix + "render_own_cpu_ms", own, "<=1");
  PrintFrames(prefix + "render_cpu_ms_with_driver", cpu, nullptr);
  PrintFrames(prefix + "render_wall_ms_to_finish", wall, nullptr);
  PrintFrames(prefix + "render_gather_ms", gather, nullptr);
  PrintFigure((prefix + "gl_calls_per_frame").c_str(), double(glCalls) / kFrames);
  PrintFigure((prefix + "triangles_per_frame").c_str(), double(Gpu().triangles));
  PrintFigure((prefix + "upload_kb_per_frame").c_str(), double(uploads) / kFrames / 1024);
  PrintFigure((prefix + "draw_calls_per_frame").c_str(), drawCalls, "<=100");
  PrintFigure((prefix + "allocations_per_steady_frame").c_str(), double(ours) / kFrames, "0");
  PrintFigure((prefix + "driver_allocations_per_frame").c_str(), double(driver) / kFrames);
  PrintFigure((prefix + "gpu_memory_mb").c_str(), double(renderer.gpuBytes()) / (1 << 20), "<32");
  return 0;
}

// Frames at render scale 1 and 0.5 in alternating blocks at the same moment of
// one run. Each block gives the wall time of a frame drawn alone (up to
// glFinish, the driver's pixel work included: what a window waits for before
// it shows the frame) and the interval between frames drawn back to back (one
// glFinish after them all: the driver may bin a frame while its threads still
// fill the one before), and the triangles drawn.
int MeasureScale() {
  std::unique_ptr<Engine> engine = MakeEngine();
  RenderSystem& renderer = engine->System<RenderSystem>();
  std::string error;
  if (!Open(renderer, 1, error)) return 2;
  if (!PlayLevelTo(*engine, "scenes/level1.json", 14.0, error)) return 1;
  struct Scale {
    const char* size;
    float scale;
    std::vector<double> alone, interval;
    int64_t triangles = 0;
  } scales[2] = {{"1080x1920", 1.0f, {}, {}}, {"540x960", 0.5f, {}, {}}};
  auto since = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  constexpr int kBlocks = 3, kFrames = 40, kWarm = 5;  // the first frames fill fresh caches
  for (int block = 0; block < 2 * kBlocks; ++block) {
    Scale& s = scales[block % 2];
    if (!Open(renderer, s.scale, error)) return 1;
    std::vector<double> alone;
    for (int i = 0; i < kWarm + kFrames; ++i) {
      glFinish();
      auto start = std::chrono::steady_clock::now();
      renderer.Render();
      glFinish();
      if (i >= kWarm) alone.push_back(since(start));
    }
    s.alone.push_back(bench::Median(alone));
    s.triangles = Gpu().triangles;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) renderer.Render();
    glFinish();
    s.interval.push_back(since(start) / kFrames);
  }
  auto ratios = [](const std::vector<double>& half, const std::vector<double>& full) {
    std::vector<double> r;
    for (size_t i = 0; i < half.size(); ++i) r.push_back(half[i] / full[i]);
    return r;
  };
  for (const Scale& s : scales) {
    bench::PrintRuns(std::string("frame_ms_") + s.size, s.alone);
    bench::PrintRuns(std::string("frame_interval_ms_") + s.size, s.interval);
    PrintFigure((std::string("triangles_per_frame_") + s.size).c_str(), double(s.triangles));
  }
  bench::PrintRuns("frame_540x960_to_1080x1920", ratios(scales[1].alone, scales[0].alone), "<=0.4");
  bench::PrintRuns("frame_interval_540x960_to_1080x1920",
                   ratios(scales[1].interval, scales[0].interval));
  return 0;
}

}  // namespace

int main() {
  int r = MeasureLevel("scenes/level1.json", "");
  if (r == 2) return 0;  // no context: skipped
  if (r == 0) r = MeasureLevel("scenes/level1_x10.json", "long_");
  if (r == 0) r = MeasureScale();
  return r;
}

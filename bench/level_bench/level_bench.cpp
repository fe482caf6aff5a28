// The first level played headless by the autoplayer, from the menu to the win,
// as `boxer sim content/scenes/level1.json --autoplay win` plays it: heap
// allocations of the frames that run between pickups (counted by the replaced
// global operator new of common/; frames within 70 frames of any timeline
// event, or while a wall is punched, are left out) and the peak resident memory
// of the whole process. Then, in fresh engines: simulated seconds per wall-clock
// second and the level's load time over nine runs, and the frame times of
// 10,000 frames after a warm-up of 10 s, the autoplayer restarting from the
// success page as often as the frames last (the frames that reload the level
// are among them).
// One figure per line, name=value with the unit in the name, goal beside it.
//
//   level_bench [scenes/levelN.json]   (the first level unless named)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/modules.h"
#include "level/autoplay.h"
#include "level/game_manager.h"
#include "level/run_timeline.h"
#include "obstacles/wall.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

#include "common/alloc_counter.h"
#include "common/print_figure.h"

namespace {

using namespace boxer;
using bench::PrintFigure;

std::string g_scene = "scenes/level1.json";  // the level measured

bool WallInContact(const std::vector<Ref<Wall>>& walls) {
  for (const Ref<Wall>& w : walls)
    if (Wall* wall = w.Get(); wall && wall->isContact) return true;
  return false;
}

// Counts the scenes loaded, so the frames that reload the level are known.
struct LoadCounter : EngineSystem {
  void OnSceneLoaded(Scene&) override { ++loads; }
  int loads = 0;
};

double MillisecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

std::unique_ptr<Engine> MakeEngine() {
  EngineConfig config;
  config.contentDir = BOXER_CONTENT;
  config.echoLog = false;
  auto engine = std::make_unique<Engine>(config);
  SetUpModules(*engine);
  return engine;
}

struct TimedRun {
  double loadMs = 0, simulated = 0, wall = 0;
};

// The level loaded and played to the win in a fresh engine, nothing counted.
TimedRun PlayToTheWin() {
  TimedRun r;
  std::unique_ptr<Engine> engine = MakeEngine();
  StartAutoplay(*engine, "win", 0, [](const std::string&) {});
  engine->scenes().SetBuildList({g_scene});
  auto start = std::chrono::steady_clock::now();
  if (!engine->scenes().LoadSceneNow(0).empty()) return r;
  r.loadMs = MillisecondsSince(start);
  start = std::chrono::steady_clock::now();
  for (int frame = 1; frame < 60 * 300 && !AutoplayFinished(*engine); ++frame)
    engine->Frame(1.0f / 60.0f);
  r.wall = MillisecondsSince(start) / 1000;
  r.simulated = engine->time().time;
  return r;
}

// The frame-time figures: in a fresh engine, 10 s of warm-up, then 10,000
// frames timed one by one.
int FrameTimes() {
  constexpr int kWarmFrames = 600, kTimedFrames = 10000;
  std::unique_ptr<Engine> engine = MakeEngine();
  StartAutoplay(*engine, "win", 1000, [](const std::string&) {});
  LoadCounter& loads = engine->System<LoadCounter>();
  engine->scenes().SetBuildList({g_scene});
  if (!engine->scenes().LoadSceneNow(0).empty()) return 1;
  for (int i = 0; i < kWarmFrames; ++i) engine->Frame(1.0f / 60.0f);
  std::vector<double> times(kTimedFrames);
  double worstReload = 0;
  int reloads = 0;
  for (double& t : times) {
    int before = loads.loads;
    auto start = std::chrono::steady_clock::now();
    engine->Frame(1.0f / 60.0f);
    t = MillisecondsSince(start);
    if (loads.loads != before) worstReload = std::max(worstReload, t), ++reloads;
  }
  std::sort(times.begin(), times.end());
  PrintFigure("frames_timed", kTimedFrames);
  PrintFigure("frame_ms_median", times[kTimedFrames / 2]);
  PrintFigure("frame_ms_p99", times[kTimedFrames * 99 / 100], "<2");
  PrintFigure("frame_ms_worst", times.back(), "<16.7");
  PrintFigure("restarts_in_timed_frames", reloads);
  PrintFigure("frame_ms_worst_restart", worstReload, "<16.7");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: level_bench [scenes/levelN.json]\n");
    return 2;
  }
  if (argc == 2) g_scene = argv[1];
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr int kQuiet = 70;  // frames after an event before a frame counts as between pickups
  std::unique_ptr<Engine> engine = MakeEngine();
  int lastEvent = 0, frame = 0;
  bool running = false, boss = false;
  StartAutoplay(*engine, "win", 0, [&](const std::string& line) {
    lastEvent = frame;
    if (line.find(" start ") != std::string::npos) running = true;
    if (line.find(" boss reached") != std::string::npos) boss = true;
  });
  engine->scenes().SetBuildList({g_scene});
  if (!engine->scenes().LoadSceneNow(0).empty()) {
    std::fprintf(stderr, "level_bench: %s failed to load\n", g_scene.c_str());
    return 1;
  }

  std::vector<Ref<Wall>> walls;
  for (auto& g : engine->scenes().activeScene().objects())
    if (Wall* w = g->GetComponent<Wall>()) walls.emplace_back(w);
  size_t quietFrames = 0, quietAllocs = 0, worstQuiet = 0;
  auto begin = std::chrono::steady_clock::now();
  for (frame = 1; frame < 60 * 300 && !AutoplayFinished(*engine); ++frame) {
    bench::StartCountingAllocations();
    engine->Frame(kFrame);
    size_t made = static_cast<size_t>(bench::StopCountingAllocations());
    // The wall scan reads state only (no allocation), after the frame's count.
    if (running && !boss && frame - lastEvent > kQuiet && !WallInContact(walls)) {
      ++quietFrames;
      quietAllocs += made;
      worstQuiet = std::max(worstQuiet, made);
    }
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  double simulated = engine->time().time;
  std::string outcome = AutoplayOutcomeLine(*engine);
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);

  std::printf("level_bench %s\n", outcome.c_str());
  PrintFigure("simulated_seconds", simulated);
  PrintFigure("wall_seconds_counting_allocations", wall);
  PrintFigure("frames_between_pickups", static_cast<double>(quietFrames));
  PrintFigure("allocs_per_frame_between_pickups",
              quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0, "0");
  PrintFigure("allocs_worst_frame_between_pickups", static_cast<double>(worstQuiet), "0");
  PrintFigure("peak_rss_mb", usage.ru_maxrss / 1024.0, "<64");
  engine.reset();  // one engine at a time
  // A run lasts a tenth of a second, short enough for a burst of other work on
  // the machine to halve its speed: the speed is the best of nine runs and the
  // load time their median.
  std::vector<TimedRun> runs;
  for (int i = 0; i < 9; ++i) runs.push_back(PlayToTheWin());
  double speed = 0;
  for (const TimedRun& r : runs)
    if (r.wall > 0) speed = std::max(speed, r.simulated / r.wall);
  std::sort(runs.begin(), runs.end(),
            [](const TimedRun& a, const TimedRun& b) { return a.loadMs < b.loadMs; });
  PrintFigure("sim_speed_x_realtime", speed, ">=500");
  PrintFigure("level_load_ms", runs[runs.size() / 2].loadMs, "<50");
  return FrameTimes();
}

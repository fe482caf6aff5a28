// The first level played headless by the autoplayer, as `boxer sim
// content/scenes/level1.json --autoplay <mode>` plays it, and the same level
// ten times as long (tools/level_gen --length 10).
//
// Allocations: every heap allocation (the C allocator and operator new, in
// every form, replaced by common/; Bullet's blocks taken from the C allocator
// shown apart) of every frame from the start tap to the end page, in each
// autoplay mode (win, lose, and human with three seeds): the frames after the
// one that takes the tap, up to the end page shown a second after the outcome.
// Loading and the menu are outside the count. Each mode is played three times
// in fresh engines: per mode and over all runs the figure is the median, with
// min and max beside it.
//
// Speed: each level loaded and played to the win in fresh engines, seven runs
// each, the two levels in turn (so a change in the machine's load falls on
// both alike): simulated seconds per wall-clock second and the mean frame;
// the figure is the median of the runs, their min and max beside it. The cost
// ratio is the long level's mean frame over the first's, taken for each pair
// of neighbouring runs: the median of the pairs, min and max beside. Then the long
// level's frames one by one (10,000 after 10 s of warm-up, the autoplayer
// restarting from the success page), each the simulation plus the renderer's
// gathering of what it draws (offscreen GL; left out without a context).
// The whole program runs pinned to the core it started on, as `taskset -c`
// would pin it: a phone-class single core, and no migration noise.
// One figure per line, name=value with the unit in the name, goal beside it.
//
//   level_bench [--where] [scenes/levelN.json]   (the first level unless
//   named; the long level stays the first one ten times over)
//
// --where counts each mode once and prints, instead of the speed figures, the
// call stacks that allocated in play, most allocations first.
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/modules.h"
#include "level/autoplay.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_memory.h"
#include "platform/render/render_system.h"

#include "common/alloc_counter.h"
#include "common/alloc_sites.h"
#include "common/print_figure.h"

namespace {

using namespace boxer;
using bench::PrintFigure;
using bench::PrintRuns;

constexpr float kFrame = 1.0f / 60.0f;
const char* kFirst = "scenes/level1.json";  // the level measured
const char* const kLong = "scenes/level1_x10.json";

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

struct CountedRun {
  long allocations = 0, bullet = 0, worstFrame = 0;
  int frames = 0;
  std::string outcome;
};

// One autoplayed run of the first level, its play counted.
CountedRun CountRun(const std::string& mode, uint64_t seed) {
  CountedRun r;
  std::unique_ptr<Engine> engine = MakeEngine();
  bool started = false;
  StartAutoplay(
      *engine, mode, 0,
      [&](const std::string& line) {
        if (line.find(" start ") != std::string::npos) started = true;
      },
      seed);
  engine->scenes().SetBuildList({kFirst});
  if (!engine->scenes().LoadSceneNow(0).empty()) return r;
  for (int frame = 1; frame < 60 * 300 && !AutoplayFinished(*engine); ++frame) {
    const bool counted = started;  // the tap's own frame belongs to the menu
    long bulletBefore = BulletMemory::SystemBlocks();
    if (counted) bench::StartCountingAllocations();
    engine->Frame(kFrame);
    if (!counted) continue;
    long made = bench::StopCountingAllocations();
    r.allocations += made;
    r.bullet += BulletMemory::SystemBlocks() - bulletBefore;
    r.worstFrame = std::max(r.worstFrame, made);
    ++r.frames;
  }
  r.outcome = AutoplayOutcomeLine(*engine);
  return r;
}

struct TimedRun {
  double loadMs = 0, simulated = 0, wallSeconds = 0;
  int frames = 0;
};

// A level loaded and played to the win in a fresh engine, nothing counted.
TimedRun PlayToTheWin(const char* scene) {
  TimedRun r;
  std::unique_ptr<Engine> engine = MakeEngine();
  StartAutoplay(*engine, "win", 0, [](const std::string&) {});
  engine->scenes().SetBuildList({scene});
  auto start = std::chrono::steady_clock::now();
  if (!engine->scenes().LoadSceneNow(0).empty()) return r;
  r.loadMs = MillisecondsSince(start);
  start = std::chrono::steady_clock::now();
  for (r.frames = 1; r.frames < 60 * 3000 && !AutoplayFinished(*engine); ++r.frames)
    engine->Frame(kFrame);
  r.wallSeconds = MillisecondsSince(start) / 1000;
  r.simulated = engine->time().time;
  return r;
}

struct LevelSpeed {
  std::vector<double> speed, frameUs, loadMs;
  bool Add(const TimedRun& r) {
    if (r.wallSeconds <= 0) return false;
    speed.push_back(r.simulated / r.wallSeconds);
    frameUs.push_back(r.wallSeconds * 1e6 / r.frames);
    loadMs.push_back(r.loadMs);
    return true;
  }
};

// The long level's frame times: in a fresh engine, 10 s of warm-up, then
// 10,000 frames timed one by one, each the frame and the renderer's gathering.
int FrameTimes() {
  constexpr int kWarmFrames = 600, kTimedFrames = 10000;
  std::unique_ptr<Engine> engine = MakeEngine();
  RenderSystem& renderer = engine->System<RenderSystem>();
  RenderOptions options;
  options.window.offscreen = true;
  std::string error;
  bool gathers = renderer.Open(options, error);
  if (!gathers)
    std::printf("level_bench: frames without gathering (no offscreen GL: %s)\n", error.c_str());
  renderer.renderEachFrame = false;
  StartAutoplay(*engine, "win", 1000, [](const std::string&) {});
  LoadCounter& loads = engine->System<LoadCounter>();
  engine->scenes().SetBuildList({kLong});
  if (!engine->scenes().LoadSceneNow(0).empty()) return 1;
  for (int i = 0; i < kWarmFrames; ++i) engine->Frame(kFrame), renderer.Gather();
  std::vector<double> times(kTimedFrames);
  double worstReload = 0;
  int reloads = 0;
  for (double& t : times) {
    int before = loads.loads;
    auto start = std::chrono::steady_clock::now();
    engine->Frame(kFrame);
    renderer.Gather();
    t = MillisecondsSince(start);
    if (loads.loads != before) worstReload = std::max(worstReload, t), ++reloads;
  }
  std::sort(times.begin(), times.end());
  PrintFigure("long_frames_timed", kTimedFrames);
  PrintFigure("long_frames_gather", gathers ? 1 : 0);
  PrintFigure("long_frame_ms_median", times[kTimedFrames / 2]);
  PrintFigure("long_frame_ms_p99", times[kTimedFrames * 99 / 100], "<=4");
  PrintFigure("long_frame_ms_worst", times.back(), "<16.7");
  PrintFigure("long_restarts_in_timed_frames", reloads);
  PrintFigure("long_frame_ms_worst_restart", worstReload, "<16.7");
  return 0;
}

void PinToThisCore() {
  int cpu = sched_getcpu();
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  if (cpu < 0 || sched_setaffinity(0, sizeof set, &set) != 0)
    std::printf("level_bench: could not pin to one core; figures unpinned\n");
  else
    std::printf("level_bench pinned to cpu %d\n", cpu);
}

}  // namespace

int main(int argc, char** argv) {
  bool where = argc > 1 && std::string(argv[1]) == "--where";
  if (where) --argc, ++argv;
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: level_bench [--where] [scenes/levelN.json]\n");
    return 2;
  }
  if (argc == 2) kFirst = argv[1];
  PinToThisCore();
  if (!bench::CountsMalloc())
    std::printf("level_bench: under a sanitizer only operator new counts\n");
  if (where) bench::AllocationSites::Enable();

  struct Mode {
    const char* name;
    uint64_t seed;
  };
  const Mode modes[] = {{"win", 1}, {"lose", 1}, {"human", 1}, {"human", 2}, {"human", 3}};
  const int kCountedRuns = where ? 1 : 3;
  std::vector<double> all;
  long bullet = 0, worst = 0;
  int frames = 0;
  for (const Mode& m : modes) {
    std::vector<double> runs;
    for (int i = 0; i < kCountedRuns; ++i) {
      CountedRun r = CountRun(m.name, m.seed);
      std::printf("level_bench %s seed=%llu frames=%d allocations=%ld %s\n", m.name,
                  static_cast<unsigned long long>(m.seed), r.frames, r.allocations,
                  r.outcome.c_str());
      runs.push_back(static_cast<double>(r.allocations));
      bullet = std::max(bullet, r.bullet), frames += r.frames;
      worst = std::max(worst, r.worstFrame);
    }
    std::string name = std::string("run_allocations_") + m.name;
    if (std::string(m.name) == "human") name += "_seed" + std::to_string(m.seed);
    PrintRuns(name, runs, "0");
    all.insert(all.end(), runs.begin(), runs.end());
  }
  PrintFigure("run_frames_counted", frames);
  PrintRuns("run_allocations", all, "0");
  PrintFigure("run_allocations_worst_frame", static_cast<double>(worst), "0");
  PrintFigure("run_bullet_allocations_worst_run", static_cast<double>(bullet), "0");
  if (where) {
    bench::AllocationSites::Print(400, 10);
    return 0;
  }

  const int kRuns = 7;
  LevelSpeed first, longer;
  std::vector<double> ratios;
  for (int i = 0; i < kRuns; ++i) {
    if (!first.Add(PlayToTheWin(kFirst)) || !longer.Add(PlayToTheWin(kLong))) {
      std::fprintf(stderr, "level_bench: a level failed to load\n");
      return 1;
    }
    ratios.push_back(longer.frameUs.back() / first.frameUs.back());
  }
  PrintRuns("sim_speed_x_realtime", first.speed, ">=500");
  PrintRuns("frame_us_mean", first.frameUs);
  PrintRuns("level_load_ms", first.loadMs, "<50");
  PrintRuns("long_sim_speed_x_realtime", longer.speed, ">=500");
  PrintRuns("long_frame_us_mean", longer.frameUs);
  PrintRuns("long_level_load_ms", longer.loadMs);
  PrintRuns("long_frame_cost_ratio", ratios, "<=1.3");
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  PrintFigure("peak_rss_mb", usage.ru_maxrss / 1024.0, "<64");
  return FrameTimes();
}

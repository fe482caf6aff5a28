// The first level played headless by the autoplayer, from the menu to the win,
// as `boxer sim content/scenes/level1.json --autoplay win` plays it: simulated
// seconds per wall-clock second, heap allocations of the frames that run
// between pickups (counted by the replaced global operator new of common/; frames
// within 70 frames of any timeline event, or while a wall is punched, are left
// out), and the peak resident memory of the whole process.
// One figure per line, name=value with the unit in the name, goal beside it.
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
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

#include "common/alloc_counter.h"
#include "common/print_figure.h"

namespace {

using namespace boxer;
using bench::PrintFigure;

bool WallInContact(const std::vector<Ref<Wall>>& walls) {
  for (const Ref<Wall>& w : walls)
    if (Wall* wall = w.Get(); wall && wall->isContact) return true;
  return false;
}

}  // namespace

int main() {
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr int kQuiet = 70;  // frames after an event before a frame counts as between pickups
  EngineConfig config;
  config.contentDir = BOXER_CONTENT;
  config.echoLog = false;
  auto engine = std::make_unique<Engine>(config);
  SetUpModules(*engine);
  int lastEvent = 0, frame = 0;
  bool running = false, boss = false;
  StartAutoplay(*engine, "win", 0, [&](const std::string& line) {
    lastEvent = frame;
    if (line.find(" start ") != std::string::npos) running = true;
    if (line.find(" boss trigger") != std::string::npos) boss = true;
  });
  engine->scenes().SetBuildList({"scenes/level1.json"});
  if (!engine->scenes().LoadSceneNow(0).empty()) {
    std::fprintf(stderr, "level_bench: the first level failed to load\n");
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
  PrintFigure("wall_seconds", wall);
  PrintFigure("sim_speed_x_realtime", simulated / wall, ">=500");
  PrintFigure("frames_between_pickups", static_cast<double>(quietFrames));
  PrintFigure("allocs_per_frame_between_pickups",
              quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0, "0");
  PrintFigure("allocs_worst_frame_between_pickups", static_cast<double>(worstQuiet), "0");
  PrintFigure("peak_rss_mb", usage.ru_maxrss / 1024.0, "<64");
  return 0;
}

#pragma once
/// One soak session: a fresh engine plays the first level with the human-like
/// autoplayer, restarting from the end page as often as asked, and every run
/// it plays is judged.
#include <cstdint>
#include <string>
#include <vector>

namespace boxer::soak {

struct RunResult {
  enum class Kind { Won, Dead, Limit, Failed };
  Kind kind = Kind::Failed;
  /// Why a run failed: the first error logged, a wrong final score, a stuck restart.
  std::string problem;
  int score = 0, floor = 0, strength = 0;
  /// The run's end page was tapped to restart (the next result is the new run).
  bool restarted = false;
};

struct SessionConfig {
  std::string contentDir;
  /// The level played first (a path under the content folder); winning goes on to the next.
  std::string scene = "scenes/level1.json";
  /// Seeds both the engine's random source and the autoplayer's choices, as
  /// `boxer sim --autoplay human --seed` does, so the first run replays there.
  uint64_t seed = 1;
  /// Restarts from the end page after the first run.
  int restarts = 0;
  /// Frames a run may take before it counts as stopped at its limit.
  int frameLimit = 60 * 240;
};

/// Plays a session; one result per run, in order. Nothing it meets throws out.
std::vector<RunResult> PlaySession(const SessionConfig& config);

}  // namespace boxer::soak

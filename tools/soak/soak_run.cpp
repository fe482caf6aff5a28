/*
 * Drives one engine through a run and its restarts in fixed steps of 1/60 s and gathers a result
 * for each run. Play attaches the log listener and starts the autoplayer before it loads the
 * level, then its frame loop alternates between two states: waiting for the timeline to show an
 * outcome, and, once Judge has checked that outcome, waiting for the autoplayer to finish or for a
 * fresh level to clear it.
 */
#include "soak_run.h"

#include <exception>
#include <memory>

#include "app/modules.h"
#include "level/autoplay.h"
#include "level/game_manager.h"
#include "level/level_list.h"
#include "level/run_timeline.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace boxer::soak {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRestartFrames = 60 * 10;  // from the outcome to the fresh level

// RunResult starts out with the kind Failed, so only the problem needs to be set.
RunResult Failed(std::string problem) {
  RunResult r;
  r.problem = std::move(problem);
  return r;
}

// A won run must show strength times floor on its score card, with a floor of
// the seven; a dead run has nothing to check beyond having ended.
RunResult Judge(const RunTimeline& timeline) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return Failed("the level controller is gone at the end of the run");
  RunResult r;
  r.strength = gm->strongScoreCount;
  r.floor = gm->atLastFloor;
  r.score = r.strength * r.floor;
  if (timeline.outcome() == RunOutcome::Dead) {
    r.kind = RunResult::Kind::Dead;
    return r;
  }
  r.kind = RunResult::Kind::Won;
  GameObject* card = gm->playerScorecard.Get();
  Text* text = card ? card->GetComponentInChildren<Text>(true) : nullptr;
  std::string shown = text ? text->text() : "(no score card)";
  if (r.floor < 1 || r.floor > 7)
    return Failed("won with the last floor " + std::to_string(r.floor) + ", not one of 1 to 7");
  // Strength 12 on floor 3, for example, must show exactly 36.
  if (shown != std::to_string(r.score))
    return Failed("won with strength " + std::to_string(r.strength) + " on floor " +
                  std::to_string(r.floor) + " but the score card shows " + shown);
  return r;
}

void Play(const SessionConfig& config, std::vector<RunResult>& results) {
  EngineConfig engineConfig;
  engineConfig.contentDir = config.contentDir;
  engineConfig.seed = config.seed;
  engineConfig.echoLog = false;
  auto engine = std::make_unique<Engine>(engineConfig);
  SetUpModules(*engine);
  std::string firstError;
  // Keeps only the first error. The listener is in place before LoadLevel, so an error logged
  // while loading fails the session after its first frame.
  engine->log().SetListener([&](const LogLine& line) {
    if (line.level == LogLevel::Error && firstError.empty()) firstError = line.text;
  });
  StartAutoplay(
      *engine, "human", config.restarts, [](const std::string&) {}, config.seed);
  if (std::string e = LoadLevel(*engine, config.contentDir, config.scene); !e.empty()) {
    results.push_back(Failed(config.scene + " failed to load: " + e));
    return;
  }
  RunTimeline& timeline = engine->System<RunTimeline>();
  bool decided = false;
  for (int frames = 0;; ++frames) {
    engine->Frame(kFrame);
    // Checked ahead of the outcome, so a run that ends in the same frame as an error is not
    // counted as won or dead.
    if (!firstError.empty()) {
      results.push_back(Failed("error logged: " + firstError));
      return;
    }
    if (!decided) {
      if (timeline.outcome() != RunOutcome::None) {
        results.push_back(Judge(timeline));
        if (results.back().kind == RunResult::Kind::Failed) return;
        decided = true;
        frames = 0;
      } else if (frames >= config.frameLimit) {
        results.push_back(RunResult{RunResult::Kind::Limit, {}, 0, 0, 0});
        return;
      }
      continue;
    }
    if (AutoplayFinished(*engine)) return;
    // The outcome going back to None is the sign of a restart. The flag goes on the run that just
    // ended, as the new one has no result yet.
    if (timeline.outcome() == RunOutcome::None) {  // restarted: a fresh level, a new run
      results.back().restarted = true;
      decided = false;
      frames = 0;
    } else if (frames >= kRestartFrames) {
      results.push_back(Failed("no fresh level within 10 s of tapping restart"));
      return;
    }
  }
}

}  // namespace

std::vector<RunResult> PlaySession(const SessionConfig& config) {
  std::vector<RunResult> results;
  // Results gathered before an exception are kept, and the failure is added after them.
  try {
    Play(config, results);
  } catch (const std::exception& e) {
    results.push_back(Failed(std::string("exception: ") + e.what()));
  }
  return results;
}

}  // namespace boxer::soak

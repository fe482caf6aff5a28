/*
 * Sets up an unattended run and tells when it is over. StartAutoplay joins both systems to the
 * engine; the other two calls look them up without creating them, so they also answer before a
 * start.
 */
#include "level/autoplay.h"

#include "level/auto_player.h"
#include "level/run_timeline.h"
#include "platform/core/engine.h"

namespace boxer {

bool StartAutoplay(Engine& engine, const std::string& mode, int restarts,
                   std::function<void(const std::string&)> sink, uint64_t seed) {
  // An unknown mode is turned down before a system is joined, leaving the engine unchanged.
  if (mode != "win" && mode != "lose" && mode != "human") return false;
  engine.System<RunTimeline>().SetSink(std::move(sink));
  AutoPlayer& player = engine.System<AutoPlayer>();
  player.SetMode(mode == "win"    ? AutoPlayer::Mode::Win
                 : mode == "lose" ? AutoPlayer::Mode::Lose
                                  : AutoPlayer::Mode::Human);
  player.SetHumanSeed(seed);
  player.SetRestarts(restarts);
  return true;
}

bool AutoplayFinished(Engine& engine) {
  RunTimeline* timeline = engine.FindSystem<RunTimeline>();
  AutoPlayer* player = engine.FindSystem<AutoPlayer>();
  if (!timeline || !player) return false;
  // restartsLeft also counts a restart under way, so with 2 restarts just the third run's outcome
  // can end the session.
  return timeline->outcome() != RunOutcome::None && timeline->timeSinceOutcome() >= 1.0 &&
         player->restartsLeft() == 0;
}

std::string AutoplayOutcomeLine(Engine& engine) {
  RunTimeline* timeline = engine.FindSystem<RunTimeline>();
  return timeline ? timeline->OutcomeLine() : "outcome=none score=0 floor=0 strength=0";
}

}  // namespace boxer

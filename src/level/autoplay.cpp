#include "level/autoplay.h"

#include "level/auto_player.h"
#include "level/run_timeline.h"
#include "platform/core/engine.h"

namespace boxer {

bool StartAutoplay(Engine& engine, const std::string& mode, int restarts,
                   std::function<void(const std::string&)> sink) {
  if (mode != "win" && mode != "lose") return false;
  engine.System<RunTimeline>().SetSink(std::move(sink));
  AutoPlayer& player = engine.System<AutoPlayer>();
  player.SetMode(mode == "win" ? AutoPlayer::Mode::Win : AutoPlayer::Mode::Lose);
  player.SetRestarts(restarts);
  return true;
}

bool AutoplayFinished(Engine& engine) {
  RunTimeline* timeline = engine.FindSystem<RunTimeline>();
  AutoPlayer* player = engine.FindSystem<AutoPlayer>();
  if (!timeline || !player) return false;
  return timeline->outcome() != RunOutcome::None && timeline->timeSinceOutcome() >= 1.0 &&
         player->restartsLeft() == 0;
}

std::string AutoplayOutcomeLine(Engine& engine) {
  RunTimeline* timeline = engine.FindSystem<RunTimeline>();
  return timeline ? timeline->OutcomeLine() : "outcome=none score=0 floor=0 strength=0";
}

}  // namespace boxer

/*
 * Turns the run events raised while a level is played into timestamped text lines for a sink, and
 * keeps the figures of the first win or death. OnSceneLoaded starts a fresh record for a level
 * scene and subscribes once; from then on events arrive through the static Hear, which hands them
 * to OnRunEvent. That writes the line with Emit and, for a win or a death, passes the figures to
 * Decide. OutcomeLine reads those figures, or the controller's live ones while nothing is decided.
 */
#include "level/run_timeline.h"

#include <cstdarg>
#include <cstdio>

#include "level/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "util/saturating.h"

namespace boxer {

namespace {

// Fits a whole line: at most 159 characters of text after an 8-wide time and two spaces make 169,
// plus the terminator.
constexpr size_t kLineRoom = 192;

const char* NameOf(const Ref<GameObject>& object) {
  GameObject* g = object.Get();
  return g ? g->name().c_str() : "?";
}

}  // namespace

RunTimeline::RunTimeline() {
  line_.reserve(kLineRoom);
}

void RunTimeline::Reset() {
  gm_.Reset();
  outcome_ = RunOutcome::None;
  finalScore_ = finalFloor_ = finalStrength_ = 0;
  outcomeTime_ = 0;
}

void RunTimeline::OnSceneLoaded(Scene& scene) {
  // Any other kind of scene leaves the last level's record, clock and outcome as they were.
  if (scene.kind() != SceneKind::Level) return;
  Reset();
  loadTime_ = Time::time();
  gm_ = GameManager::instance;
  // Both live in the same engine, so the subscription never outlives this.
  if (!listener_.IsSet()) listener_ = RunEvents::Current().Subscribe(&RunTimeline::Hear, this);
}

double RunTimeline::runTime() const {
  return Time::time() - loadTime_;
}

double RunTimeline::timeSinceOutcome() const {
  return outcome_ == RunOutcome::None ? 0 : runTime() - outcomeTime_;
}

void RunTimeline::Emit(const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  char line[kLineRoom];
  std::snprintf(line, sizeof line, "%8.3f  %s", runTime(), text);
  line_.assign(line);
  if (sink_) sink_(line_);
}

void RunTimeline::Hear(void* self, const RunEvent& event) {
  static_cast<RunTimeline*>(self)->OnRunEvent(event);
}

void RunTimeline::Decide(RunOutcome outcome, int strength, int floor, int score) {
  // The first outcome stands: a later win or death still gets its line from OnRunEvent but cannot
  // change the figures or the time.
  if (outcome_ != RunOutcome::None) return;
  outcome_ = outcome;
  outcomeTime_ = runTime();
  finalStrength_ = strength;
  finalFloor_ = floor;
  finalScore_ = score;
}

void RunTimeline::OnRunEvent(const RunEvent& e) {
  switch (e.kind) {
    case RunEventKind::Start:
      Emit("start score=%d", e.score);
      break;
    case RunEventKind::Pickup:
      Emit("pickup %s score=%d", PickupName(e.pickup), e.score);
      break;
    case RunEventKind::Trap:
      Emit("trap score=%d", e.score);
      break;
    case RunEventKind::WallContact:
      Emit("wall contact %s hp=%d score=%d", NameOf(e.object), e.hp, e.score);
      break;
    case RunEventKind::WallTick:
      Emit("wall tick %s hp=%d score=%d", NameOf(e.object), e.hp, e.score);
      break;
    case RunEventKind::WallBreak:
      Emit("wall break %s score=%d", NameOf(e.object), e.score);
      break;
    case RunEventKind::BossReached:
      Emit("boss reached score=%d", e.score);
      break;
    case RunEventKind::Tap:
      Emit("tap bossHP=%d", e.hp);
      break;
    case RunEventKind::Launch:
      Emit("launch timeUp=%.2f", e.seconds);
      break;
    case RunEventKind::FloorLanding:
      Emit("floor f%d", e.amount);
      break;
    case RunEventKind::Win:
      Emit("win score=%d", e.score);
      // The win's score is taken as strength times floor, so strength comes back by division:
      // score 120 on floor 4 gives 30. Floor 0 gives 0 instead of dividing by zero.
      Decide(RunOutcome::Won, e.amount > 0 ? e.score / e.amount : 0, e.amount, e.score);
      break;
    case RunEventKind::Death:
      Emit("death score=%d", e.score);
      // Here the event's score is the strength itself, so the final score is formed by
      // multiplying: strength 5 at floor 2 gives 10.
      Decide(RunOutcome::Dead, e.score, e.amount, e.score * e.amount);
      break;
    case RunEventKind::Restart:
      Emit("restart");
      break;
  }
}

std::string RunTimeline::OutcomeLine() const {
  const char* what = outcome_ == RunOutcome::Won    ? "won"
                     : outcome_ == RunOutcome::Dead ? "dead"
                                                    : "none";
  int strength = finalStrength_, floor = finalFloor_, score = finalScore_;
  // An undecided run (out of frames) reports where it stands.
  if (outcome_ == RunOutcome::None)
    if (GameManager* gm = gm_.Get())
      strength = gm->strongScoreCount, floor = gm->atLastFloor,
      score = SaturatingMul(strength, floor);
  char line[128];
  std::snprintf(line, sizeof line, "outcome=%s score=%d floor=%d strength=%d", what, score, floor,
                strength);
  return line;
}

}  // namespace boxer

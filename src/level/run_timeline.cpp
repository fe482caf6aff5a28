#include "level/run_timeline.h"

#include <cstdarg>
#include <cstdio>

#include "level/game_manager.h"
#include "obstacles/wall.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "player/player_collider.h"
#include "player/player_movement.h"

namespace boxer {

RunTimeline::RunTimeline() {
  lines_.reserve(512);
  walls_.reserve(16);
}

void RunTimeline::Reset() {
  lines_.clear();
  walls_.clear();
  gm_.Reset();
  animator_.Reset();
  movement_.Reset();
  outcome_ = RunOutcome::None;
  started_ = boss_ = launched_ = false;
  score_ = bossHP_ = floor_ = 0;
  finalScore_ = finalFloor_ = finalStrength_ = 0;
  outcomeTime_ = 0;
}

void RunTimeline::OnSceneLoaded(Scene& scene) {
  if (scene.kind() != SceneKind::Level) return;
  Reset();
  loadTime_ = Time::time();
  gm_ = GameManager::instance;
  if (GameManager* gm = gm_.Get()) {
    score_ = gm->strongScoreCount;
    bossHP_ = gm->bossHP;
    if (GameObject* player = gm->player.Get()) {
      animator_ = Ref<Animator>(player->GetComponent<Animator>());
      movement_ = Ref<PlayerMovement>(player->GetComponent<PlayerMovement>());
    }
  }
  for (auto& g : scene.objects())
    if (Wall* w = g->GetComponent<Wall>()) walls_.push_back({Ref<Wall>(w)});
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
  char line[192];
  std::snprintf(line, sizeof line, "%8.3f  %s", runTime(), text);
  lines_.emplace_back(line);
  if (sink_) sink_(lines_.back());
}

void RunTimeline::OnLateUpdate() {
  GameManager* gm = gm_.Get();
  if (!gm) return;
  GameObject* player = gm->player.Get();
  if (!started_) {
    if (PlayerMovement* m = movement_.Get(); m && m->enabled()) {
      started_ = true;
      Emit("start score=%d", gm->strongScoreCount);
    }
  }
  bool inWall = false;
  for (WallWatch& w : walls_) {
    Wall* wall = w.wall.Get();
    if (!wall) continue;
    inWall = inWall || wall->isContact;
    if (!w.entered && wall->isContact) {
      w.entered = true;
      Emit("wall enter %s hp=%d score=%d", wall->gameObject().name().c_str(), wall->hp,
           gm->strongScoreCount);
    }
    if (w.entered && !w.broken && !wall->gameObject().activeSelf()) {
      w.broken = true;
      Emit("wall break %s score=%d", wall->gameObject().name().c_str(), gm->strongScoreCount);
    }
  }
  int delta = gm->strongScoreCount - score_;
  if (delta > 0) {
    const char* kind = delta == 10 ? "coin" : delta == 2 ? "gloves" : "pickups";
    Emit("pickup %s score=%d", kind, gm->strongScoreCount);
  } else if (delta < 0 && !inWall && delta % 2 == 0) {
    for (int i = 0; i < -delta / 2; ++i) Emit("trap score=%d", gm->strongScoreCount);
  }
  score_ = gm->strongScoreCount;
  if (!boss_ && gm->isBoss) {
    boss_ = true;
    Emit("boss trigger score=%d", gm->strongScoreCount);
  }
  if (gm->bossHP != bossHP_) {
    bossHP_ = gm->bossHP;
    Emit("tap bossHP=%d", gm->bossHP);
  }
  if (!launched_ && gm->playerIsWin) {
    launched_ = true;
    PlayerCollider* pc = player ? player->GetComponent<PlayerCollider>() : nullptr;
    Emit("launch timeUp=%.2f", pc ? pc->timeUp : 0.0f);
  }
  if (gm->atLastFloor != floor_) {
    floor_ = gm->atLastFloor;
    Emit("floor f%d", floor_);
  }
  if (outcome_ != RunOutcome::None) return;
  GameObject* success = gm->uiSucceeded.Get();
  Animator* anim = animator_.Get();
  if (success && success->activeSelf()) {
    outcome_ = RunOutcome::Won;
    Emit("win score=%d", gm->strongScoreCount * gm->atLastFloor);
  } else if (anim && anim->GetBool("IsDie")) {
    outcome_ = RunOutcome::Dead;
    Emit("death score=%d", gm->strongScoreCount);
  } else {
    return;
  }
  outcomeTime_ = runTime();
  finalStrength_ = gm->strongScoreCount;
  finalFloor_ = gm->atLastFloor;
  finalScore_ = finalStrength_ * finalFloor_;
}

std::string RunTimeline::OutcomeLine() const {
  const char* what = outcome_ == RunOutcome::Won    ? "won"
                     : outcome_ == RunOutcome::Dead ? "dead"
                                                    : "none";
  int strength = finalStrength_, floor = finalFloor_;
  if (outcome_ == RunOutcome::None)
    if (GameManager* gm = gm_.Get()) strength = gm->strongScoreCount, floor = gm->atLastFloor;
  char line[128];
  std::snprintf(line, sizeof line, "outcome=%s score=%d floor=%d strength=%d", what,
                outcome_ == RunOutcome::None ? strength * floor : finalScore_, floor, strength);
  return line;
}

}  // namespace boxer

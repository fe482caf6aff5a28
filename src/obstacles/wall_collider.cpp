/*
 * Runs the punching of walls the character touches. OnCollisionEnter lists the wall, slows the
 * character to the wall's speed and starts ReduceWallValue, which trades strength for hit points
 * tick by tick; PlayHitPunchBagParticle plays the hand effects beside it. The routines are steered
 * through shared state: a wall's isContact keeps its ticks going, isPHPBP keeps the effects going,
 * and wallRunArr says which wall is next. A routine that ends with the list empty gives the
 * character its own speed back through SpeedRestore.
 */
#include "obstacles/wall_collider.h"

#include <charconv>
#include <cstdio>

#include "obstacles/wall.h"
#include "platform/anim/animator.h"
#include "platform/content/reflect.h"
#include "platform/core/cadence.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "platform/render/particle_system.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"
#include "platform/ui/world_text.h"
#include "player/fx_kangaroo.h"
#include "player/player_movement.h"
#include "run/run_events.h"
#include "run/run_state.h"
#include "util/number_text.h"

namespace boxer {

namespace {

// Written into a buffer: a line in play builds no string.
void LogSpeed(const char* what, float speed) {
  char line[64];
  std::snprintf(line, sizeof line, "%s%s", what, NumberText::Shortest(speed).c_str());
  Debug::Log(line);
}

constexpr const char* kWallTag = "PunchingBag";
// A space and U+FF1A FULLWIDTH COLON, as the punching routine's log lines carry it.
constexpr const char* kThreadStart = "thread start \xEF\xBC\x9A";
constexpr const char* kThreadExit = "thread exit \xEF\xBC\x9A";

// A routine's start or end line, written into a buffer: no string is built in
// play.
void LogThreadLine(const char* what, const std::string& wallName) {
  char line[96];
  std::snprintf(line, sizeof line, "%s%s", what, wallName.c_str());
  Debug::Log(line);
}

Wall* WallOf(const Ref<GameObject>& g) {
  GameObject* o = g.Get();
  return o ? o->GetComponent<Wall>() : nullptr;
}
PlayerMovement* MovementOf(const Ref<GameObject>& g) {
  GameObject* o = g.Get();
  return o ? o->GetComponent<PlayerMovement>() : nullptr;
}
// Finds the label by position in the hierarchy, as the first child of the wall's first child, so
// the order of children in the content matters. Null when either child or the text component is
// absent.
WorldText* LabelOf(GameObject& wall) {
  GameObject* part = wall.GetChild(0);
  GameObject* label = part ? part->GetChild(0) : nullptr;
  return label ? label->GetComponent<WorldText>() : nullptr;
}
// Text that does not start with a number leaves 0, and a wall whose label reads so gets no ticks.
// Reading stops at the first non-digit: "12 hp" gives 12.
int ParseWhole(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}
void RaiseWall(RunEventKind kind, const Ref<GameObject>& wallObject, int hp, int points,
               int score) {
  GameObject* g = wallObject.Get();
  RunEvents::Raise({.kind = kind,
                    .amount = points,
                    .score = score,
                    .hp = hp,
                    .position = g ? g->transform().position() : Vector3::zero(),
                    .object = wallObject});
}
void Play(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.Get()) s->Play();
}

}  // namespace

WallCollider::WallCollider() {
  wallRunArr.reserve(8);
}

void WallCollider::Start() {
  GameObject* p = player.Get();
  ani = Ref<Animator>(p ? p->GetComponent<Animator>() : nullptr);
}

void WallCollider::StopHands() {
  if (RunState* gm = RunState::instance.Get()) {
    if (ParticleSystem* s = gm->hitLeftHand.Get()) s->Stop();
    if (ParticleSystem* s = gm->hitRightHand.Get()) s->Stop();
  }
}

void WallCollider::SpeedRestore() {
  RunState* gm = RunState::instance.Get();
  if (!gm) return;
  // Pace grows with the strength left: a factor of 0.01 and strength 20 give 0.3. The added 0.1
  // keeps the character moving at strength 0, as the 1 below keeps the animation playing.
  float speed = gm->variationSpeedValue * static_cast<float>(gm->strongScoreCount) + 0.1f;
  // The camera follower takes the character's pace again: left at the wall's
  // speed it would fall behind and the view would lose the character.
  SetRunSpeed(MovementOf(player), gm->camFollow, speed);
  if (GameObject* p = gm->player.Get())
    if (Animator* a = p->GetComponent<Animator>())
      a->speed = gm->variationJumpSpeedValue * static_cast<float>(gm->strongScoreCount) + 1;
  LogSpeed("exit wall speed:", speed);
}

// Compacts the list in place: kept entries slide down to w, which preserves the order of contact
// that wallRunArr[0] relies on. Matching is by name, so listed walls that share a name are all
// removed together.
void WallCollider::RemoveWallsNamed(const std::string& name) {
  size_t w = 0;
  for (size_t r = 0; r < wallRunArr.size(); ++r) {
    GameObject* g = wallRunArr[r].Get();
    if (g && g->name() == name) {
      if (Wall* wall = g->GetComponent<Wall>()) wall->isContact = false;
      continue;
    }
    wallRunArr[w++] = wallRunArr[r];
  }
  wallRunArr.resize(w);
}

void WallCollider::OnCollisionEnter(const Collision& collision) {
  GameObject& touched = collision.gameObject();
  if (!touched.CompareTag(kWallTag)) return;
  RunState* gm = RunState::instance.Get();
  Wall* wall = touched.GetComponent<Wall>();
  if (!gm || !wall) return;
  PlayerMovement* move = MovementOf(player);
  float speed = move ? move->speed : 0.0f;
  LogSpeed("enter wall speed:", speed);
  currentPlayerSpeed = speed;
  if (Animator* a = ani.Get()) a->SetBool("IsPunch", true);
  Ref<GameObject> wallRef(touched);
  RaiseWall(RunEventKind::WallContact, wallRef, wall->hp, 0, gm->strongScoreCount);
  // One effects loop serves all walls in contact; the flag keeps a second wall from starting
  // another.
  if (!isPHPBP) {
    isPHPBP = true;
    StartCoroutine(PlayHitPunchBagParticle(wallRef));
  }
  wall->isContact = true;
  wallRunArr.push_back(wallRef);
  // With a second wall touched, the first one pauses: clearing its flag ends its routine at the
  // next ticking() check, with its hit points kept. It stays at the head of the list, and
  // ReduceWallValue starts it again once a later wall breaks.
  if (wallRunArr.size() >= 2)
    if (Wall* head = WallOf(wallRunArr[0])) head->isContact = false;
  StartCoroutine(ReduceWallValue(wallRef));
  SetRunSpeed(move, gm->camFollow, wall->backOffSpeed);
}

void WallCollider::OnCollisionExit(const Collision& collision) {
  GameObject& left = collision.gameObject();
  if (!left.CompareTag(kWallTag)) return;
  size_t count = wallRunArr.size();
  // With several walls listed, the rest go on being punched, so the animation and effects stay on.
  // With one, clearing its flag ends its routine, and that routine restores the speed on finding
  // the list empty. With none, as after a wall that broke and already left the list, just the
  // speed is set again.
  if (count >= 2) {
    RemoveWallsNamed(left.name());
  } else if (count == 1) {
    if (Wall* wall = WallOf(wallRunArr[0])) wall->isContact = false;
    wallRunArr.clear();
    if (Animator* a = ani.Get()) a->SetBool("IsPunch", false);
    isPHPBP = false;
    StopHands();
  } else {
    SpeedRestore();
  }
}

Routine WallCollider::ReduceWallValue(Ref<GameObject> wallObject) {
  GameObject* g = wallObject.Get();
  if (!g) co_return;
  // A copy, since the name is still needed after the waits, when the object may be gone.
  const std::string name = g->name();
  LogThreadLine(kThreadStart, name);
  Wall* wall = g->GetComponent<Wall>();
  // Needed when a paused wall is taken up again: its flag was cleared when the next wall was
  // touched, and without this the loop would end at once.
  if (wall) wall->isContact = true;
  WorldText* label = LabelOf(*g);
  // The count starts from the number on the label, which each tick rewrites, so a wall taken up
  // again goes on from where it paused.
  int wallScore = label ? ParseWhole(label->text()) : 0;
  Tween dodo;
  if (GameObject* part = g->GetChild(0))
    dodo = ShakeRotation(part->transform(), 5, {20, 14, 30}, 10, 90, true);

  // Looks everything up anew on each check, because the wall or the controller can vanish or
  // change during a wait. Whichever runs out first, wall or strength, ends the loop.
  auto ticking = [&] {
    RunState* gm = RunState::instance.Get();
    Wall* w = WallOf(wallObject);
    return w && w->isContact && wallScore > 0 && gm && gm->strongScoreCount > 0;
  };
  // A tick every 0.1 s of game time at any frame rate: each wait runs from
  // when the last tick was due, and a frame that owes more ticks runs them.
  Cadence beat(0.1f);
  int owed = beat.Due();
  while (ticking()) {
    RunState* gm = RunState::instance.Get();
    Wall* w = WallOf(wallObject);
    --wallScore;
    --w->hp;
    --gm->strongScoreCount;
    if (Text* t = gm->playerScoreText.Get()) t->SetText(std::to_string(gm->strongScoreCount));
    if (GameObject* p = player.Get())
      if (FXKangaroo* fx = p->GetComponent<FXKangaroo>())
        fx->SetStrongness(fx->Strongness() - 0.01f);
    if (GameObject* o = wallObject.Get())
      if (WorldText* l = LabelOf(*o)) l->SetText(std::to_string(wallScore));
    RaiseWall(RunEventKind::WallTick, wallObject, w->hp, 1, gm->strongScoreCount);
    // With 3 ticks owed, three rounds run before the next wait. The loop condition is tested
    // before each, so a wall with 1 point left still takes just one.
    if (--owed <= 0) {
      co_await beat.Next();
      owed = beat.Due();
    }
  }

  dodo.Complete();
  RunState* gm = RunState::instance.Get();
  wall = WallOf(wallObject);
  if (wall) wall->isContact = false;
  if (wall && wall->hp <= 0) {
    RemoveWallsNamed(name);
    // The wall now at the head may have ended its own routine when it was paused, so it gets a new
    // one, and the effects with it.
    if (!wallRunArr.empty()) {
      StartCoroutine(ReduceWallValue(wallRunArr[0]));
      isPHPBP = true;
      StartCoroutine(PlayHitPunchBagParticle(wallRunArr[0]));
    } else {
      if (Animator* a = ani.Get()) a->SetBool("IsPunch", false);
      SpeedRestore();
      isPHPBP = false;
      StopHands();
    }
    if (GameObject* o = wallObject.Get()) o->SetActive(false);
    RaiseWall(RunEventKind::WallBreak, wallObject, wall->hp, 0, gm ? gm->strongScoreCount : 0);
  }
  // Tested after the break, so a wall of 5 met with strength 5 breaks first and then the run ends.
  if (gm && gm->strongScoreCount <= 0) {
    isPHPBP = false;
    gm->PlayerIsDie();
  }
  if (wallRunArr.empty()) SpeedRestore();
  LogThreadLine(kThreadExit, name);
  co_await NextFrame();
}

Routine WallCollider::PlayHitPunchBagParticle(Ref<GameObject>) {
  while (true) {
    // The flag is read once per 0.9 s round: left hand at 0, right hand at 0.2 s. Clearing it
    // mid-round does not cut the round short, which is why StopHands is called separately to stop
    // the effects at once.
    if (!isPHPBP) {
      co_await NextFrame();
      co_return;
    }
    RunState* gm = RunState::instance.Get();
    if (gm) Play(gm->hitLeftHand);
    co_await WaitForSeconds(0.2f);
    gm = RunState::instance.Get();
    if (gm) Play(gm->hitRightHand);
    co_await WaitForSeconds(0.7f);
  }
}

void WallCollider::Register(TypeRegistry& r) {
  RegisterComponent<WallCollider>(r, "WallCollider")
      .Field("player", &WallCollider::player)
      .Field("ani", &WallCollider::ani)
      .Field("currentPlayerSpeed", &WallCollider::currentPlayerSpeed)
      .Field("isPHPBP", &WallCollider::isPHPBP);
}

}  // namespace boxer

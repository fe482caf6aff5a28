/*
 * Reacts to the player's physics contacts by changing the shared RunState, the player's components
 * and the on-screen displays, then raising a RunEvent. Collisions lead through EatSomething, which
 * applies all the gains of a pickup. Triggers either take a trap's toll or hand over to
 * WhenArrivedBoss, which halts the run and starts the Calculagraph coroutine. That countdown and
 * the leap to the boss run side by side, and both look the run state up again whenever they
 * resume.
 */
#include "player/player_collider.h"

#include <cstdio>
#include <string>

#include "platform/anim/animator.h"
#include "platform/content/reflect.h"
#include "platform/core/cadence.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/object_pool.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/world_text.h"
#include "player/fx_kangaroo.h"
#include "player/player_controller.h"
#include "player/player_movement.h"
#include "run/run_events.h"
#include "run/run_state.h"
#include "util/number_text.h"
#include "util/saturating.h"

namespace boxer {

namespace {

void SetText(const Ref<Text>& text, int value) {
  if (Text* t = text.Get()) t->SetText(std::to_string(value));
}
// SetStrongness clamps the sum, so 0.95 + 0.08 stores 1 and the excess is lost; a later trap then
// takes its 0.2 from 1.
void AddStrongness(GameObject& player, float delta) {
  if (FXKangaroo* fx = player.GetComponent<FXKangaroo>())
    fx->SetStrongness(fx->Strongness() + delta);
}
// A null object or one without the component is passed over, so callers can hand in optional
// references unchecked.
template <class C>
void Enable(GameObject* object, bool enabled) {
  if (!object) return;
  if (C* c = object->GetComponent<C>()) c->SetEnabled(enabled);
}

}  // namespace

void PlayerCollider::Awake() {
  // The pickup labels ride on the player; a dozen covers the ones alive at
  // once. Made room for at load: Start comes only when the run begins.
  transform().ReserveChildren(12);
}

void PlayerCollider::Start() {
  ani = Ref<Animator>(GetComponent<Animator>());
}

void PlayerCollider::OnCollisionEnter(const Collision& collision) {
  const std::string& tag = collision.tag();
  PickupKind kind = PickupKind::None;
  int points = 0;
  if (tag == "Coin") {
    // The assignment inside the call passes the points on and also keeps them for the event below.
    EatSomething(points = 10, 0.02f);
    kind = PickupKind::Coin;
  } else if (tag == "BoxingGloves") {
    EatSomething(points = 2, 0.08f);
    kind = PickupKind::Gloves;
  } else {
    // Contacts with other tags, such as the ground, leave here, before the event and the Destroy.
    return;
  }
  GameObject& pickup = collision.gameObject();
  // Raised after EatSomething, so the score already includes this pickup, and before Destroy, so
  // the position and reference come from a live object.
  if (RunState* gm = RunState::instance.Get())
    RunEvents::Raise({.kind = RunEventKind::Pickup,
                      .pickup = kind,
                      .amount = points,
                      .score = gm->strongScoreCount,
                      .position = pickup.transform().position(),
                      .object = Ref<GameObject>(pickup)});
  Destroy(pickup);
}

void PlayerCollider::EatSomething(int strongScoreValue, float magnifyStrongNess) {
  RunState* gm = RunState::instance.Get();
  if (!gm) return;
  GameObject& player = gameObject();
  gm->strongScoreCount = SaturatingAdd(gm->strongScoreCount, strongScoreValue);
  if (GameObject* card = gm->playerScorecard.Get())
    if (Text* t = card->GetComponentInChildren<Text>(true))
      t->SetText(std::to_string(gm->strongScoreCount));
  if (Slider* bar = gm->strongScoreSli.Get())
    bar->SetValue(static_cast<float>(gm->strongScoreCount));
  AddStrongness(player, magnifyStrongNess);
  if (GameObject* labelTemplate = gm->scoreText.Get()) {
    GameObject* label = Spawn(*labelTemplate, Vector3::zero(), Quaternion::identity());
    Transform& t = label->transform();
    t.SetParent(&player.transform());
    // Set after parenting, so that the offset is measured from the player and the label travels
    // along with it.
    t.SetLocalPosition({0.7f, 1.3f, 0});
    t.SetLocalRotation(Quaternion::identity());
    if (WorldText* text = label->GetComponentInChildren<WorldText>(true))
      text->SetText(NumberText::Plus(strongScoreValue));
    Vector3 p = t.localPosition();
    // The label climbs from local height 1.3 to 2 in one second, keeping its X and Z, and is then
    // destroyed.
    MoveLocal(t, {p.x, 2, p.z}, 1).OnComplete([label] { Destroy(*label); });
  }
  // The gain scales with the points, so a coin (10) adds five times what gloves (2) do. The
  // follower gets the character's new speed rather than a gain of its own. Traps take back neither
  // this nor the animator's speed.
  if (PlayerMovement* move = player.GetComponent<PlayerMovement>())
    SetRunSpeed(move, gm->camFollow,
                move->speed + gm->variationSpeedValue * static_cast<float>(strongScoreValue));
  if (Animator* a = ani.Get())
    a->speed += gm->variationJumpSpeedValue * static_cast<float>(strongScoreValue);
  SetText(gm->playerScoreText, gm->strongScoreCount);
}

void PlayerCollider::OnTriggerEnter(Collider& other) {
  RunState* gm = RunState::instance.Get();
  if (!gm) return;
  GameObject& volume = other.gameObject();
  if (volume.CompareTag("Trap")) {
    gm->strongScoreCount -= 2;
    if (Slider* bar = gm->strongScoreSli.Get())
      bar->SetValue(static_cast<float>(gm->strongScoreCount));
    AddStrongness(gameObject(), -0.2f);
    SetText(gm->playerScoreText, gm->strongScoreCount);
    RunEvents::Raise({.kind = RunEventKind::Trap,
                      .amount = 2,
                      .score = gm->strongScoreCount,
                      .position = volume.transform().position(),
                      .object = Ref<GameObject>(volume)});
    Destroy(volume);
    // Checked last, so the trap's event is raised before the run ends. A score of 3 drops to 1 and
    // the run goes on; a score of 2 drops to 0 and ends it.
    if (gm->strongScoreCount <= 0) gm->PlayerIsDie();
  } else if (volume.CompareTag("BossCollider")) {
    Debug::Log("boss trigger");
    gm->isBoss = true;
    // Comes before the leap, because PlayerMovement would otherwise keep pushing the player along
    // X while the tween moves it.
    WhenArrivedBoss();
    RunEvents::Raise({.kind = RunEventKind::BossReached,
                      .score = gm->strongScoreCount,
                      .position = volume.transform().position(),
                      .object = Ref<GameObject>(volume)});
    GameObject* mark = gm->jumpToBossPos.Get();
    if (mark) {
      Vector3 to = mark->transform().position();
      // The completion runs half a second later, so it holds a reference that can be found empty
      // instead of a bare this pointer.
      Ref<PlayerCollider> self(this);
      MoveWorld(transform(), to, 0.5f).OnComplete([self] {
        PlayerCollider* pc = self.Get();
        RunState* gm = RunState::instance.Get();
        if (!pc || !gm) return;
        // The animation freezes and the fight button appears only on landing. The countdown began
        // at the trigger, so of 5 seconds about 4.5 are left by then.
        if (Animator* a = pc->ani.Get()) a->speed = 0;
        if (GameObject* button = gm->fightButton.Get()) button->SetActive(true);
      });
      // The same target and duration keep the camera follower level with the player during the
      // leap.
      if (GameObject* follow = gm->camFollow.Get()) MoveWorld(follow->transform(), to, 0.5f);
    }
    Debug::Log("Fight");
  }
}

void PlayerCollider::WhenArrivedBoss() {
  // Used below without a null check: the caller has to make sure a run state exists, as
  // OnTriggerEnter does.
  RunState* gm = RunState::instance.Get();
  GameObject& player = gameObject();
  Enable<PlayerMovement>(&player, false);
  Enable<PlayerController>(&player, false);
  // The follower carries its own PlayerMovement, which would go on moving it and filling the
  // progress bar.
  Enable<PlayerMovement>(gm->camFollow.Get(), false);
  if (GameObject* panel = gm->moveControlPanel.Get()) panel->SetActive(false);
  if (Slider* bar = gm->toBossSli.Get()) bar->gameObject().SetActive(false);
  if (Slider* bar = gm->bossHpSli.Get()) bar->gameObject().SetActive(true);
  if (GameObject* clock = gm->calculagraph.Get()) clock->SetActive(true);
  StartCoroutine(Calculagraph());
  // Keeps physics from moving or turning the body, leaving its motion to the tween.
  if (Rigidbody* rb = player.GetComponent<Rigidbody>())
    rb->constraints = RigidbodyConstraints::FreezeAll;
  if (Animator* a = ani.Get()) a->SetBool("IsFight", true);
}

Routine PlayerCollider::Calculagraph() {
  // The share of the fill taken per tick, worked out before timeUp starts to fall: 5 seconds give
  // 0.002, so 500 ticks empty a full image.
  float d = (1 / timeUp) / 100;
  // Looked up afresh on each call, since the run state may change or go away between waits.
  // Without one the fight counts as not won.
  auto won = [] {
    RunState* gm = RunState::instance.Get();
    return gm && gm->playerIsWin;
  };
  // The dial is the Image on the clock's first child; if any link is absent, the tick still counts
  // but draws nothing.
  auto fill = []() -> Image* {
    RunState* gm = RunState::instance.Get();
    GameObject* clock = gm ? gm->calculagraph.Get() : nullptr;
    GameObject* first = clock ? clock->GetChild(0) : nullptr;
    return first ? first->GetComponent<Image>() : nullptr;
  };
  // A tick every 0.01 s of game time at any frame rate: each wait runs from
  // when the last tick was due, and a frame that owes more ticks runs them.
  Cadence beat(0.01f);
  int owed = beat.Due();
  while (timeUp > 0 && !won()) {
    // 0.01 has no exact float form, so the last tick may leave timeUp slightly below 0 rather than
    // at it.
    timeUp -= 0.01f;
    if (Image* image = fill()) image->SetFillAmount(image->fillAmount() - d);
    // With 3 ticks owed, three passes run before the next wait. The first pass runs at once, even
    // if nothing is owed yet.
    if (--owed <= 0) {
      co_await beat.Next();
      owed = beat.Due();
    }
    // A hundred lines a second: written into a buffer, not built of strings.
    char line[96];
    std::snprintf(line, sizeof line, "===== time up:%splayer is win:%s",
                  NumberText::Shortest(timeUp).c_str(), won() ? "True" : "False");
    Debug::Log(line);
  }
  char upLine[64];
  std::snprintf(upLine, sizeof upLine, "===== time up:%s", NumberText::Shortest(timeUp).c_str());
  Debug::Log(upLine);
  co_await WaitForSeconds(0.5f);
  // Asked again because a win can still arrive during the half second. The punch is optional, but
  // the loss follows even without a boss or its animator.
  if (!won()) {
    if (RunState* gm = RunState::instance.Get()) {
      if (GameObject* boss = gm->bossObj.Get())
        if (Animator* a = boss->GetComponent<Animator>()) a->Play("RightPunch");
      gm->PlayerIsDie();
    }
  }
  co_await NextFrame();
}

void PlayerCollider::Register(TypeRegistry& r) {
  RegisterComponent<PlayerCollider>(r, "PlayerCollider")
      .Field("timeUp", &PlayerCollider::timeUp)
      .Routine("Calculagraph", &PlayerCollider::Calculagraph);
}

}  // namespace boxer

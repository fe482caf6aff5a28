/*
 * Carries a level from load to outcome. Awake publishes the controller, warms the pools and sets
 * the starting values; StartGame turns the player and only then switches its control on.
 * FightButton takes health off the boss until KickBoss hides the fight interface and TestRagdoll
 * sends a limp copy flying. PlayerIsWin and PlayerIsDie end the run, the win in a second step once
 * the player has been moved. References may be empty and are looked up at the moment of use, and
 * the stages are announced through RunEvents.
 */
#include "level/game_manager.h"

#include <string>

#include "fx/fx_ragdoll.h"
#include "level/check_boss_stop.h"
#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/reflect.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/object_pool.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/services/attribution_sdk.h"
#include "platform/services/social_sdk.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/camera_control.h"
#include "player/player_collider.h"
#include "player/player_controller.h"
#include "player/player_movement.h"
#include "run/run_events.h"
#include "run/singleton.h"
#include "ui/ui_game.h"
#include "ui/ui_page.h"
#include "util/saturating.h"

namespace boxer {

Ref<GameManager> GameManager::instance;

namespace {

constexpr const char* kLevelComplete = "LevelCompleteCPI";

// An empty reference is passed over, so a level may leave out an object and the rest of a step
// still runs.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* g = object.Get()) g->SetActive(active);
}
// Switches the whole object that carries the component, while Enable below switches the one
// component and leaves its object active.
template <class C>
void SetObjectActive(const Ref<C>& component, bool active) {
  if (C* c = component.Get()) c->gameObject().SetActive(active);
}
template <class C>
void Enable(GameObject* object, bool enabled) {
  if (!object) return;
  if (C* c = object->GetComponent<C>()) c->SetEnabled(enabled);
}
Animator* AnimatorOf(const Ref<GameObject>& object) {
  GameObject* g = object.Get();
  return g ? g->GetComponent<Animator>() : nullptr;
}
void StopParticles(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.Get()) s->Stop();
}
void PlayParticles(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.Get()) s->Play();
}
// A missing object reads as the origin, so an event can still be raised without it.
Vector3 PositionOf(const Ref<GameObject>& object) {
  GameObject* g = object.Get();
  return g ? g->transform().position() : Vector3::zero();
}
// Follows child indices down from g: {1, 0} is the first child of the second child. A null on the
// way ends the walk with null, so callers test just the result.
GameObject* ChildPath(GameObject* g, std::initializer_list<int> path) {
  for (int i : path) {
    if (!g) return nullptr;
    g = g->GetChild(i);
  }
  return g;
}

}  // namespace

void GameManager::Awake() {
  SocialSdk& social = Engine::Current().System<SocialSdk>();
  // Once the SDK is ready, a later level load just reports activation; before that, InitCallback
  // reports it when Init has finished.
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    // The SDK keeps these callbacks for good, past this controller's scene,
    // so they reach nothing of it.
    social.Init(&GameManager::InitCallback, &GameManager::OnHideGame);
  }
  instance = Ref<GameManager>(this);
  RunState::instance = instance;
  // The run's tweens must step from the frame they start in: a runner made
  // lazily by the first tween would only join the frame after it, and the
  // first run of a session would lag its restarts by a frame. The run's
  // events likewise exist before anything is raised or heard in play.
  TweenRunner::Current();
  RunEvents::Current();
  WarmPools();
  InitGame();
}

void GameManager::WarmPools() {
  // Made now, at load, what the run copies from templates: a label per
  // pickup (each lives a second), three sparks per floor landing (each lives
  // a second, and a tumbling boss can land on several floors in one), and
  // the launched boss.
  constexpr int kLabels = 8, kSparks = 24;
  if (GameObject* t = scoreText.Get()) WarmPool(*t, kLabels);
  if (GameObject* t = bossParticleTemplate.Get()) WarmPool(*t, kSparks);
  if (GameObject* t = bossTemplate.Get()) WarmPool(*t, 1);
}

void GameManager::Start() {
  InitAttribution(attributionAppToken);
}

void GameManager::OnDestroy() {
  ForgetInstance(instance, this);
  ForgetInstance(RunState::instance, static_cast<RunState*>(this));
}

void GameManager::InitGame() {
  if (GameObject* boss = bossObj.Get())
    if (Animator* a = boss->GetComponent<Animator>()) a->SetEnabled(true);
  bodilyFormScale = Vector3::one();
  bossHP = 100;
  StopParticles(hitLeftHand);
  StopParticles(hitRightHand);
  // The distance is the gap in x between the boss's third child and the player, without its sign:
  // 120 and 5 give 115. It becomes the bar's maximum.
  GameObject* marker = ChildPath(bossObj.Get(), {2});
  GameObject* p = player.Get();
  if (marker && p)
    toBossDistance = std::abs(marker->transform().position().x - p->transform().position().x);
  if (Slider* bar = toBossSli.Get()) bar->SetMaxValue(toBossDistance);
}

void GameManager::InitAttribution(const AppToken& appToken) {
  AttributionConfig config;
  config.appToken = appToken;
  config.environment = AttributionEnvironment::Production;
  config.allowSuppressLogLevel = true;
  config.logLevel = AttributionLogLevel::Info;
  config.sendInBackground = true;
  GameObject* host = GameObject::Create(AttributionSdk::kHostName);
  host->AddComponent<AttributionRuntime>();
  Engine::Current().System<AttributionSdk>().Start(config);
}

void GameManager::InitCallback() {
  SocialSdk& social = Engine::Current().System<SocialSdk>();
  if (social.IsInitialized())
    social.ActivateApp();
  else
    Debug::Log("Failed to Initialize the social SDK");
}

// The argument is true when the game is visible, despite the method's name. A time scale of 0
// stops scaled time while it is hidden, and coming back sets 1, whatever scale was in force
// before.
void GameManager::OnHideGame(bool isGameShown) {
  Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

// The turn takes 0.2 seconds and control comes on in its completion callback, so the player cannot
// run or steer while still turning. Without a player nothing starts.
void GameManager::StartGame() {
  GameObject* p = player.Get();
  if (!p) return;
  // The callback holds a reference instead of a bare pointer: the level can be reloaded during the
  // turn, and then there is no controller left to act on.
  Ref<GameManager> self(this);
  RotateWorldEuler(p->transform(), {0, 90, 0}, 0.2f).OnComplete([self] {
    GameManager* gm = self.Get();
    if (!gm) return;
    GameObject* p = gm->player.Get();
    if (!p) return;
    if (Animator* a = p->GetComponent<Animator>()) a->SetBool("IsWave", false);
    Enable<PlayerMovement>(p, true);
    Enable<PlayerController>(p, true);
    Enable<PlayerCollider>(p, true);
    // camFollow carries a PlayerMovement of its own; it starts here and stops in PlayerIsDie along
    // with the player's, or the two would drift apart.
    Enable<PlayerMovement>(gm->camFollow.Get(), true);
    RunEvents::Raise({.kind = RunEventKind::Start,
                      .score = gm->strongScoreCount,
                      .position = p->transform().position()});
  });
}

void GameManager::PlayerIsDie() {
  SetActive(moveControlPanel, false);
  Enable<PlayerMovement>(player.Get(), false);
  Enable<PlayerController>(player.Get(), false);
  Enable<PlayerMovement>(camFollow.Get(), false);
  if (Animator* a = AnimatorOf(player)) {
    // FightButton leaves the speed at 4, which would rush the death animation.
    a->speed = 1;
    a->SetBool("IsPunch", false);
    a->SetBool("IsDie", true);
    a->Play("Die");
  }
  StopParticles(hitLeftHand);
  StopParticles(hitRightHand);
  SetActive(calculagraph, false);
  SetObjectActive(strongScoreSli, false);
  SetObjectActive(playerScoreText, false);
  SetActive(fightButton, false);
  if (UIGame* ui = UIGame::instance.Get()) {
    if (UIPage* failed = ui->pageFailed.Get()) failed->In();
    if (UIPage* game = ui->pageGame.Get()) game->Out();
  }
  // A defeat at the boss adds a fly-out, which runs on as a coroutine while the fail page is
  // already coming in.
  if (isBoss) {
    SetActive(bossCollider, false);
    StartCoroutine(WaitFly());
  }
  RunEvents::Raise({.kind = RunEventKind::Death,
                    .amount = atLastFloor,
                    .score = strongScoreCount,
                    .position = PositionOf(player)});
}

// After 0.8 seconds the camera's CameraControl goes off, and only then is the player sent away
// over 0.3 seconds, so that component takes no part in the flight.
Routine GameManager::WaitFly() {
  co_await WaitForSeconds(0.8f);
  if (Camera* c = mainCamera.Get())
    if (CameraControl* follow = c->GetComponent<CameraControl>()) follow->SetEnabled(false);
  GameObject* p = player.Get();
  GameObject* to = playerFlyOutPos.Get();
  if (p && to) MoveWorld(p->transform(), to->transform().position(), 0.3f);
  co_await NextFrame();
}

// The player reaches playerDiePos in 0.1 seconds and its arrival triggers VictoryStep, so the win
// page and the Win event need both objects. camFollow takes 0.5 seconds to the same place and is
// still moving when the page shows.
void GameManager::PlayerIsWin() {
  GameObject* p = player.Get();
  GameObject* to = playerDiePos.Get();
  Ref<GameManager> self(this);
  if (p && to)
    MoveWorld(p->transform(), to->transform().position(), 0.1f).OnComplete([self] {
      if (GameManager* gm = self.Get()) gm->VictoryStep();
    });
  if (GameObject* follow = camFollow.Get(); follow && to)
    MoveWorld(follow->transform(), to->transform().position(), 0.5f);
  // Reverses the camera swap made by TestRagdoll.
  SetObjectActive(cam, true);
  SetObjectActive(cam2, false);
  Engine::Current().System<SocialSdk>().LogAppEvent(kLevelComplete);
  Engine::Current().System<AttributionSdk>().TrackEvent(kLevelComplete);
}

// The final score is strongScoreCount times atLastFloor: 40 and 6 give 240. A product too large
// for the type stops at its limit instead of wrapping, and the card and the event carry the same
// value.
void GameManager::VictoryStep() {
  if (Animator* a = AnimatorOf(player)) a->Play("Victory");
  if (GameObject* card = playerScorecard.Get())
    if (Text* t = card->GetComponentInChildren<Text>(true))
      t->SetText(std::to_string(SaturatingMul(strongScoreCount, atLastFloor)));
  // GameProgress polls this object and records the win the first time it finds it active, so the
  // strength and the floor must be final by now.
  SetActive(uiSucceeded, true);
  SetObjectActive(bossHpSli, false);
  SetActive(confettiParticle1, true);
  SetActive(confettiParticle2, true);
  RunEvents::Raise({.kind = RunEventKind::Win,
                    .amount = atLastFloor,
                    .score = SaturatingMul(strongScoreCount, atLastFloor),
                    .position = PositionOf(player)});
}

// One tap is one punch: punchIndex alternates between 0 and 1, starting with the left hand, and
// picks the boss's reaction and the particles to match. A tap takes a fifth of the strength off
// bossHP: a strength of 50 takes 10, so the 100 set by InitGame lasts ten taps.
void GameManager::FightButton() {
  Animator* playerAnim = AnimatorOf(player);
  Animator* bossAnim = AnimatorOf(bossObj);
  if (playerAnim) playerAnim->speed = 4;
  if (bossAnim) bossAnim->speed = 3;
  if (punchIndex == 1) {
    if (playerAnim) playerAnim->Play("PunchRight");
    if (bossAnim) bossAnim->Play("Injured2");
    PlayParticles(hitRightHand);
    punchIndex = 0;
  } else if (punchIndex == 0) {
    if (playerAnim) playerAnim->Play("PunchLeft");
    if (bossAnim) bossAnim->Play("Injured1");
    PlayParticles(hitLeftHand);
    punchIndex = 1;
  }
  bossHP = bossHP - strongScoreCount / 5;
  if (Slider* bar = bossHpSli.Get()) bar->SetValue(static_cast<float>(bossHP));
  // Raised after the subtraction, so hp is what is left and may be below zero on the last tap.
  // That tap's event also comes before the Launch event.
  RunEvents::Raise({.kind = RunEventKind::Tap,
                    .amount = strongScoreCount / 5,
                    .score = strongScoreCount,
                    .hp = bossHP,
                    .position = PositionOf(bossObj),
                    .object = bossObj});
  if (bossHP <= 0) {
    isBossDead = true;
    // The flag is set ahead of the launch, while the victory scene waits for the call to
    // PlayerIsWin.
    playerIsWin = true;
    GameObject* p = player.Get();
    PlayerCollider* contacts = p ? p->GetComponent<PlayerCollider>() : nullptr;
    // Must be set before KickBoss, which leads to the force that uses it. A timeUp of 5 gives
    // 0.0005; without a PlayerCollider it is 0.
    timeScore = (contacts ? contacts->timeUp : 0.0f) / 10000;
    KickBoss();
  }
}

void GameManager::KickBoss() {
  SetActive(calculagraph, false);
  SetObjectActive(strongScoreSli, false);
  SetObjectActive(playerScoreText, false);
  // Hiding the button also ends the taps: bossHP stays at or below zero, so another one would
  // launch a second copy.
  SetActive(fightButton, false);
  TestRagdoll();
}

void GameManager::TestRagdoll() {
  SetObjectActive(cam, false);
  SetObjectActive(cam2, true);
  SetActive(scoreFloor, true);
  GameObject* boss = bossObj.Get();
  if (boss) {
    // Kept in a field, so without a boss object the copy starts from the position already held
    // there.
    startPlayerPos = boss->transform().position();
    boss->SetActive(false);
  }
  GameObject* ragdollTemplate = bossTemplate.Get();
  if (!ragdollTemplate) return;
  GameObject* copy = Spawn(*ragdollTemplate, startPlayerPos, Quaternion::identity());
  copy->transform().Rotate({0, -90, 0}, Space::Self);
  // A template prepared as a ragdoll is stored animated; it goes limp before
  // the kick, so the force lands on a simulated body and the parts tumble.
  if (FXRagdoll* ragdoll = copy->GetComponent<FXRagdoll>()) ragdoll->SetEnableRagdoll(true);
  // The path depends on the template's hierarchy, as does {1, 0} for the marker below, so
  // reordering its children breaks the launch. Without this body there is no kick and no Launch
  // event.
  GameObject* body = ChildPath(copy, {1, 0, 0, 0});
  addForcePos = Ref<Transform>(body ? &body->transform() : nullptr);
  if (VirtualCamera* launch = cam2.Get()) {
    launch->SetFollow(addForcePos.Get());
    // Also turned to the flying body, so the flight and the landing stay framed.
    launch->SetLookAt(addForcePos.Get());
  }
  if (body) {
    Debug::Log(body->name());
    // With a timeUp of 5 the force is 0.001 along x and 0.0015 upwards. The constants alone still
    // push the boss when timeScore is 0.
    if (Rigidbody* rb = body->GetComponent<Rigidbody>())
      rb->AddForce({timeScore + 0.0005f, timeScore + 0.001f, 0}, ForceMode::Force);
    // Multiplying by 10000 undoes the division in FightButton, so listeners get timeUp back.
    RunEvents::Raise({.kind = RunEventKind::Launch,
                      .score = strongScoreCount,
                      .seconds = timeScore * 10000,
                      .position = body->transform().position(),
                      .object = Ref<GameObject>(body)});
  }
  SetObjectActive(bossHpSli, false);
  if (GameObject* anchor = ChildPath(copy, {1, 0}))
    if (CheckBossStop* mark = anchor->GetComponent<CheckBossStop>()) mark->SetEnabled(true);
}

// The event goes out before the load is asked for, while this run's score still stands. Loading
// the active scene's own index then brings a fresh level.
void GameManager::ReStartGame() {
  RunEvents::Raise({.kind = RunEventKind::Restart, .score = strongScoreCount});
  SceneManager& scenes = Engine::Current().scenes();
  scenes.LoadScene(scenes.activeScene().buildIndex());
}

void GameManager::Register(TypeRegistry& r) {
  // Content refers to the methods by these strings, so renaming one in C++ must leave its string
  // alone.
  RegisterComponent<GameManager, RunState>(r, "GameManager")
      .Field("attributionAppToken", &GameManager::attributionAppToken)
      .Method("FightButton", &GameManager::FightButton)
      .Method("KickBoss", &GameManager::KickBoss)
      .Method("TestRagdoll", &GameManager::TestRagdoll)
      .Method("PlayerIsDie", &GameManager::PlayerIsDie)
      .Method("PlayerIsWin", &GameManager::PlayerIsWin)
      .Method("StartGame", &GameManager::StartGame)
      .Method("ReStartGame", &GameManager::ReStartGame)
      .Routine("WaitFly", &GameManager::WaitFly);
}

}  // namespace boxer

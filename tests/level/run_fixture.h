/*
 * Builds a complete run in code, so tests can call the level controller and the contact components
 * directly, without scene files. The level object is made switched off, given its references, and
 * switched on last, which lets the controller start with everything in place. Derived tests extend
 * SetUp, calling this one first, and then either start play with Run or call a controller method
 * themselves. Contacts are made by hand from Thing and Touch. The raw pointers kept here are for
 * access only; the engine's scenes hold the objects.
 */
#pragma once
/// A level built in code for the run's tests: the level controller with every
/// reference it uses, the player (movement, steering switch, contacts, body
/// growth, wall contacts, an animator with the run's states and booleans), the
/// camera follower, the bars, the boss with its three children and an animator,
/// the fight interface, the score floors and the ragdoll template "Boss 3".
/// Contact callbacks are driven directly with a Collision naming a collider.
#include <memory>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "level/run_types.h"
#include "obstacles/obstacle_types.h"
#include "obstacles/wall.h"
#include "obstacles/wall_collider.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_types.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_types.h"
#include "platform/services/analytics_types.h"
#include "platform/services/attribution_sdk.h"
#include "platform/services/social_sdk.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "platform/ui/world_text.h"
#include "player/fx_kangaroo.h"
#include "player/player_collider.h"
#include "player/player_controller.h"
#include "player/player_movement.h"
#include "player/player_types.h"
#include "testing/world_fixture.h"

namespace boxer::test {

// Builds a controller from state names and parameters alone. OnLoaded is called by hand because
// nothing loads this controller from a file. Its error is checked with EXPECT, since ASSERT cannot
// be used in a function that returns a value.
inline std::shared_ptr<AnimatorController> Controller(std::vector<std::string> states,
                                                      std::vector<AnimatorParameter> params) {
  auto c = std::make_shared<AnimatorController>();
  for (auto& s : states) c->states.push_back(AnimatorState{s, nullptr, 1});
  c->parameters = std::move(params);
  std::string error = c->OnLoaded();
  EXPECT_EQ(error, "");
  return c;
}

class RunFixture : public WorldTest {
 protected:
  // Must cover every component the fixture uses, including those that BossTemplate looks up by
  // name and dereferences without a check.
  void RegisterTypes(TypeRegistry& r) override {
    RegisterUiTypes(r);
    RegisterCameraTypes(r);
    RegisterRenderTypes(r);
    RegisterPhysicsTypes(r);
    RegisterAnimTypes(r);
    RegisterAnalyticsTypes(r);
    RegisterPlayerTypes(r);
    RegisterObstacleTypes(r);
    RegisterRunTypes(r);
  }

  // The base comes first, because BuildRun creates its objects in the engine that it sets up.
  void SetUp() override {
    WorldTest::SetUp();
    BuildRun();
  }

  // The object is created active and switched off before it is returned, so components added to an
  // inactive one arrive while it is already off.
  GameObject* Make(const std::string& name, Vector3 at = {}, bool active = true) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->SetActive(active);
    return g;
  }
  // Templates live in their own scene, so a test that counts objects in the active scene finds
  // only the copies made from them.
  GameObject* MakeTemplate(const std::string& name) {
    return GameObject::CreateIn(engine().scenes().templates(), name);
  }
  template <class C>
  C* With(GameObject* g) {
    return g->AddComponent<C>();
  }

  void BuildRun() {
    // Off until the last line of this function. Were it active, the controller would start up
    // before the references below are set.
    GameObject* level = Make("Level", {}, false);
    gm = level->AddComponent<GameManager>();
    gm->attributionAppToken.value = "abc123def456";
    gm->strongScoreCount = strength;
    gm->variationSpeedValue = 0.001f;
    gm->variationJumpSpeedValue = 0.01f;

    player = Make("Player", {0, 0, 0});
    playerAnimator = With<Animator>(player);
    // These are the names the run's code asks the animator for, so a state or boolean it newly
    // uses has to be added here. Waving is the only one that starts true.
    playerAnimator->controller =
        Controller({"Wave", "Run", "PunchLeft", "PunchRight", "Die", "Victory"},
                   {{"IsWave", true}, {"IsPunch", false}, {"IsDie", false}, {"IsFight", false}});
    body = With<Rigidbody>(player);
    // The fixture puts no ground under the player, so with gravity on it would fall as soon as
    // physics steps.
    body->useGravity = false;
    movement = With<PlayerMovement>(player);
    movement->speed = 0.1f;
    // Movement, PlayerController, PlayerCollider and the follower's movement start disabled; these
    // are the four that starting the run switches on. FXKangaroo and WallCollider stay enabled
    // throughout.
    movement->SetEnabled(false);
    With<PlayerController>(player)->SetEnabled(false);
    contacts = With<PlayerCollider>(player);
    contacts->SetEnabled(false);
    kangaroo = With<FXKangaroo>(player);
    walls = With<WallCollider>(player);
    walls->player = Ref<GameObject>(player);
    gm->player = Ref<GameObject>(player);

    GameObject* follow = Make("CamFollow");
    followMovement = With<PlayerMovement>(follow);
    // The same speed as the player, so the camera's target keeps pace with it.
    followMovement->speed = 0.1f;
    followMovement->SetEnabled(false);
    gm->camFollow = Ref<GameObject>(follow);

    gm->strongScoreSli = Ref<Slider>(With<Slider>(Make("StrongBar")));
    gm->strongScoreSli->SetMaxValue(1000);
    gm->bossHpSli = Ref<Slider>(With<Slider>(Make("BossBar", {}, false)));
    gm->bossHpSli->SetMaxValue(100);
    gm->toBossSli = Ref<Slider>(With<Slider>(Make("ToBossBar")));
    gm->playerScoreText = Ref<Text>(With<Text>(Make("ScoreText")));
    // The controller holds this one as an object, not as a Text, so tests fetch the component from
    // it to read the final score.
    GameObject* card = Make("Scorecard");
    With<Text>(card);
    gm->playerScorecard = Ref<GameObject>(card);

    GameObject* boss = Make("Boss", {100, 0, 0});
    bossAnimator = With<Animator>(boss);
    bossAnimator->controller = Controller({"Idle", "Injured1", "Injured2", "RightPunch"}, {});
    // Made at x 100, 110 and 120, then put under the boss in that order, which fixes their child
    // indices.
    for (int i = 0; i < 3; ++i) {
      GameObject* child = Make("BossChild" + std::to_string(i), {100.0f + i * 10.0f, 0, 0});
      child->transform().SetParent(&boss->transform());
    }
    gm->bossObj = Ref<GameObject>(boss);
    // The run goes along x: the boss trigger stands at 96, this mark at 98, the boss at 100, the
    // score floors start at 112 and the win mark is at 130. Moving one of them means checking its
    // order against the others.
    gm->jumpToBossPos = Ref<GameObject>(Make("JumpMark", {98, 0, 0}));
    gm->playerDiePos = Ref<GameObject>(Make("WinMark", {130, 0, 0}));
    gm->playerFlyOutPos = Ref<GameObject>(Make("FlyOutMark", {90, 6, 0}));
    gm->fightButton = Ref<GameObject>(Make("FightButton", {}, false));
    GameObject* clock = Make("Calculagraph", {}, false);
    // The only child of the clock, so it has index 0. The clock is off, which keeps the fill
    // unseen until its parent is switched on.
    GameObject* fill = Make("Fill");
    fill->transform().SetParent(&clock->transform());
    With<Image>(fill)->SetType(Image::Type::Filled);
    gm->calculagraph = Ref<GameObject>(clock);
    gm->moveControlPanel = Ref<GameObject>(Make("MovePanel"));
    GameObject* trigger = Make("BossTrigger", {96, 0, 0});
    trigger->SetTag("BossCollider");
    With<BoxCollider>(trigger)->isTrigger = true;
    gm->bossCollider = Ref<GameObject>(trigger);

    GameObject* floors = Make("ScoreFloor", {}, false);
    // Centres lie 4 apart and each box is 4 wide, so the floors meet without gaps: f1 spans 112 to
    // 116, f2 116 to 120, and f7 ends at 140. With the centre at -1 and a height of 1, the top is
    // at -0.5. The number in the name is the floor's score factor, so it starts at 1.
    for (int i = 1; i <= 7; ++i) {
      GameObject* f = Make("f" + std::to_string(i), {110.0f + 4 * i, -1, 0});
      f->transform().SetParent(&floors->transform());
      With<BoxCollider>(f)->size = {4, 1, 8};
    }
    gm->scoreFloor = Ref<GameObject>(floors);

    GameObject* label = MakeTemplate("PlusLabel");
    label->AddComponent<WorldText>();
    gm->scoreText = Ref<GameObject>(label);
    // An empty object is enough, since tests find the sparks by name and position.
    GameObject* spark = MakeTemplate("BossSpark");
    gm->bossParticleTemplate = Ref<GameObject>(spark);
    gm->bossTemplate = Ref<GameObject>(BossTemplate());

    // The effects and the win page start switched off, so a test can tell from their active state
    // that the win turned them on.
    gm->confettiParticle1 = Ref<GameObject>(Make("Confetti1", {}, false));
    gm->confettiParticle2 = Ref<GameObject>(Make("Confetti2", {}, false));
    gm->uiSucceeded = Ref<GameObject>(Make("Succeeded", {}, false));
    gm->hitLeftHand = Ref<ParticleSystem>(With<ParticleSystem>(Make("HitLeft")));
    gm->hitRightHand = Ref<ParticleSystem>(With<ParticleSystem>(Make("HitRight")));

    GameObject* camera = Make("Main Camera", {-8, 4, 0});
    camera->SetTag("MainCamera");
    gm->mainCamera = Ref<Camera>(With<Camera>(camera));
    gm->cam = Ref<VirtualCamera>(With<VirtualCamera>(Make("RunCam")));
    // Off at the start, which leaves RunCam as the only active virtual camera.
    gm->cam2 = Ref<VirtualCamera>(With<VirtualCamera>(Make("LaunchCam", {}, false)));

    level->SetActive(true);  // creation: analytics start-up, instance, InitGame
  }

  /// "Boss 3": 0 a mesh, 1 the armature -> hips (CheckBossStop, off) -> spine ->
  /// chest (the rigid body that is kicked, with the landing component).
  GameObject* BossTemplate() {
    // The order of the children matters: the mesh comes first, so the armature is child 1, and the
    // hips are reached as child 1, then child 0. Positions are local and add up, which puts the
    // chest 1 + 0.3 + 0.3 = 1.6 above the root.
    GameObject* root = MakeTemplate("Boss 3");
    auto child = [&](GameObject* parent, const std::string& name, Vector3 local) {
      GameObject* g = GameObject::CreateIn(engine().scenes().templates(), name);
      g->transform().SetParent(&parent->transform(), false);
      g->transform().SetLocalPosition(local);
      return g;
    };
    child(root, "Mesh", {});
    GameObject* armature = child(root, "Armature", {});
    GameObject* hips = child(armature, "Hips", {0, 1, 0});
    hips->AddComponent(*types().Find("CheckBossStop"))->SetEnabled(false);
    GameObject* spine = child(hips, "Spine", {0, 0.3f, 0});
    GameObject* chest = child(spine, "Chest", {0, 0.3f, 0});
    chest->AddComponent(*types().Find("Rigidbody"));
    chest->AddComponent(*types().Find("BoxCollider"));
    // Tests find this component by searching down from the root of the clone. It sits on the part
    // with the rigid body and the box, so the part that flies is also the one that reports
    // landings.
    chest->AddComponent(*types().Find("BossCollider"));
    return root;
  }

  /// The run as StartGame's turn leaves it (the four components on).
  void Run() {
    gm->StartGame();
    // Fifteen frames are a quarter of a second at 60 frames per second. A test that counts time
    // from StartGame has to include them.
    Step(15);
  }

  /// A solid contact on the component from an object with this collider.
  static Collision Touch(Collider& other) {
    // Only the collider is filled in; everything else keeps its default. The collision stores its
    // address, so the collider must outlive the call that uses it.
    Collision c;
    c.collider = &other;
    return c;
  }
  /// A tagged object with a collider (no physics world steps needed to touch it).
  BoxCollider* Thing(const std::string& name, const std::string& tag, bool trigger,
                     Vector3 at = {0, 0, 50}) {
    // The default place, 50 to the side in z, is far from the player's line, so physics makes no
    // contact of its own and the test's call is the only one.
    GameObject* g = Make(name, at);
    g->SetTag(tag);
    auto* box = With<BoxCollider>(g);
    box->isTrigger = trigger;
    return box;
  }

  SocialSdk& social() { return engine().System<SocialSdk>(); }
  AttributionSdk& attribution() { return engine().System<AttributionSdk>(); }
  // Counts matching lines, not matches, so a text found twice in one line counts once. The cast is
  // there because log() cannot be called on a const fixture; the lines are only read.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const LogLine& l : const_cast<RunFixture*>(this)->log().lines())
      if (l.text.find(text) != std::string::npos) ++n;
    return n;
  }

  // Copied into the controller by BuildRun, so a derived test has to set it before
  // RunFixture::SetUp. Later changes must go to gm->strongScoreCount.
  int strength = 20;
  GameManager* gm = nullptr;
  GameObject* player = nullptr;
  Animator* playerAnimator = nullptr;
  Animator* bossAnimator = nullptr;
  Rigidbody* body = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerMovement* followMovement = nullptr;
  PlayerCollider* contacts = nullptr;
  FXKangaroo* kangaroo = nullptr;
  WallCollider* walls = nullptr;
};

}  // namespace boxer::test

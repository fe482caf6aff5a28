#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/modules.h"
#include "audio/audio_manager.h"
#include "fx/fx_ragdoll.h"
#include "level/auto_player.h"
#include "level/autoplay.h"
#include "level/game_manager.h"
#include "level/run_timeline.h"
#include "platform/anim/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/services/attribution_sdk.h"
#include "platform/services/social_sdk.h"
#include "player/player_collider.h"
#include "run/camera_manager.h"
#include "run/data_manager.h"
#include "run/haptic_manager.h"
#include "run/run_state.h"
#include "ui/ui_game.h"

namespace boxer {
namespace {

/// The shipped first level, in an engine set up as the boxer executable sets it up.
class Level1Test : public ::testing::Test {
 protected:
  void SetUp() override { Load(); }
  /// A fresh engine with the level loaded; before that, before is called (the sim
  /// joins its autoplayer there).
  void Load(const std::function<void(Engine&)>& before = {}) {
    EngineConfig config;
    config.contentDir = BOXER_CONTENT;
    config.echoLog = false;
    engine.reset();  // one engine at a time
    engine = std::make_unique<Engine>(config);
    SetUpModules(*engine);
    if (before) before(*engine);
    engine->scenes().SetBuildList({"scenes/level1.json"});
    ASSERT_EQ(engine->scenes().LoadSceneNow(0), "");
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60.0f);
  }
  /// Kills the boss with timeLeft on the countdown; the floor the ragdoll first lands on.
  int FirstFloorWith(float timeLeft) {
    Step(2);
    GameManager* gm = GameManager::instance.Get();
    gm->player->GetComponent<PlayerCollider>()->timeUp = timeLeft;
    gm->strongScoreCount = 1000;
    gm->FightButton();
    for (int i = 0; i < 600 && gm->atLastFloor == 0; ++i) Step(1);
    return gm->atLastFloor;
  }
  std::unique_ptr<Engine> engine;
};

// The gloves' sparks and the boss's hit flash come from the clips' own events,
// at the moment each blow lands, with no code playing them.
TEST_F(Level1Test, PunchClipsFireTheGloveSparksAndTheBossHitClipItsFlash) {
  Step(2);
  GameManager* gm = GameManager::instance.Get();
  Animator* boxer = gm->player->GetComponent<Animator>();
  ParticleSystem* left = gm->hitLeftHand.Get();
  ParticleSystem* right = gm->hitRightHand.Get();
  ASSERT_TRUE(boxer && left && right);
  boxer->Play("PunchLeft");
  Step(8);  // 0.13 s: the glove is still on its way
  EXPECT_FALSE(left->isPlaying());
  Step(2);
  EXPECT_TRUE(left->isPlaying());
  EXPECT_FALSE(right->isPlaying());

  // Punching the bag: left as each pass begins, right half-way, on every pass.
  Step(30);
  boxer->SetBool("IsPunch", true);
  boxer->Play("Punch");
  Step(1);
  EXPECT_TRUE(left->isPlaying());
  EXPECT_FALSE(right->isPlaying());
  Step(6);
  EXPECT_TRUE(right->isPlaying());
  // Each burst is over before the next blow of its glove, so every pass shows one.
  int starts = 0;
  for (int frame = 0, was = 1; frame < 60; ++frame, was = left->isPlaying()) {
    Step(1);
    starts += left->isPlaying() && !was;
  }
  const float passes = boxer->speed / 0.2f;  // the loop lasts 0.2 s at speed 1
  EXPECT_GE(starts, int(passes) - 1);
  EXPECT_LE(starts, int(passes) + 1);

  GameObject* boss = gm->bossObj.Get();
  ASSERT_NE(boss, nullptr);
  Animator* bossAnimator = boss->GetComponent<Animator>();
  GameObject* flash = FindObject("HitSpark");
  ASSERT_TRUE(bossAnimator && flash);
  ParticleSystem* burst = flash->GetComponent<ParticleSystem>();
  bossAnimator->SetEnabled(true);
  bossAnimator->Play("Injured2");
  Step(5);
  EXPECT_FALSE(burst->isPlaying());
  Step(2);
  EXPECT_TRUE(burst->isPlaying());
}

TEST_F(Level1Test, MoreTimeLeftCarriesTheBossToAHigherFloor) {
  struct Case {
    float timeLeft;
    int lowest, highest;
  } const cases[] = {{-0.01f, 1, 3}, {0.5f, 1, 3}, {0.99f, 1, 3}, {4.0f, 5, 7}, {5.0f, 5, 7}};
  for (const Case& c : cases) {
    Load();
    int floor = FirstFloorWith(c.timeLeft);
    EXPECT_GE(floor, c.lowest) << c.timeLeft << " s left";
    EXPECT_LE(floor, c.highest) << c.timeLeft << " s left";
  }
}

// The launched boss is a jointed body that goes limp at the kick: every part
// simulated and solid, held by limited joints, and it tumbles as it flies.
TEST_F(Level1Test, TheLaunchedBossTumblesAsARagdoll) {
  Step(2);
  GameManager* gm = GameManager::instance.Get();
  gm->player->GetComponent<PlayerCollider>()->timeUp = 4.5f;
  gm->strongScoreCount = 1000;
  gm->FightButton();
  GameObject* boss = FindObject("Boss 3(Clone)");
  ASSERT_NE(boss, nullptr);
  FXRagdoll* ragdoll = boss->GetComponent<FXRagdoll>();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_TRUE(ragdoll->GetEnableRagdoll());
  ASSERT_GE(ragdoll->rigidbodies.size(), 10u);
  int joints = 0;
  for (const Ref<Rigidbody>& r : ragdoll->rigidbodies) {
    Rigidbody* body = r.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic) << body->gameObject().name();
    Collider* c = body->GetComponent<Collider>();
    ASSERT_NE(c, nullptr) << body->gameObject().name();
    EXPECT_FALSE(c->isTrigger) << body->gameObject().name();
    if (auto* j = body->GetComponent<CharacterJoint>()) {
      ++joints;
      EXPECT_LT(j->swing1Limit, 90) << body->gameObject().name();
      EXPECT_TRUE(j->connectedBody.Get()) << body->gameObject().name();
    }
  }
  EXPECT_EQ(joints, static_cast<int>(ragdoll->rigidbodies.size()) - 1);  // all but the pelvis
  Transform& chest = *gm->cam2->follow();  // the launch camera follows the kicked chest
  Vector3 start = chest.position();
  std::vector<Quaternion> before;
  for (const Ref<Rigidbody>& r : ragdoll->rigidbodies) before.push_back(r->transform().rotation());
  Step(60);
  EXPECT_GT(chest.position().x - start.x, 5) << "thrown along the run";
  float turned = 0;
  for (size_t i = 0; i < before.size(); ++i)
    turned = std::max(
        turned, Quaternion::Angle(before[i], ragdoll->rigidbodies[i]->transform().rotation()));
  EXPECT_GT(turned, 45) << "tumbling";
  Transform& head = ragdoll->rigidbodies[2]->transform();
  EXPECT_EQ(head.gameObject().name(), "Head");
  EXPECT_LT(Vector3::Distance(head.position(), chest.position()), 1.2f) << "joints hold";
}

TEST_F(Level1Test, ARestartedRunReadsTheSameAndIsPlayableAtOnce) {
  std::vector<std::vector<std::string>> runs(1);
  Load([&](Engine& e) {
    ASSERT_TRUE(StartAutoplay(e, "win", 1, [&](const std::string& line) {
      runs.back().push_back(line);
      if (line.find(" restart") != std::string::npos) runs.emplace_back();
    }));
  });
  for (int i = 0; i < 60 * 300 && !AutoplayFinished(*engine); ++i) Step(1);
  ASSERT_TRUE(AutoplayFinished(*engine));
  ASSERT_EQ(runs.size(), 2u);  // the first run ends in its restart
  // Won (the ragdoll's parts may still touch floors after the win).
  EXPECT_TRUE(std::any_of(runs[0].begin(), runs[0].end(), [](const std::string& l) {
    return l.find(" win ") != std::string::npos;
  }));
  runs[0].pop_back();
  EXPECT_EQ(runs[0], runs[1]);
  auto events = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(l.substr(10));
    return out;
  };
  EXPECT_EQ(events(runs[0]), events(runs[1]));
  EXPECT_GT(runs[0].size(), 20u);
  int frames = engine->System<AutoPlayer>().lastRestartFrames();
  EXPECT_GE(frames, 0);
  EXPECT_LE(frames, 2);
  // Both loads started both SDKs; the social one was initialised once and then activated.
  int inits = 0, activations = 0, starts = 0;
  for (auto& c : engine->System<SocialSdk>().calls()) {
    inits += c.method == "Init";
    activations += c.method == "ActivateApp";
  }
  for (auto& c : engine->System<AttributionSdk>().calls()) starts += c.method == "Start";
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(activations, 2);
  EXPECT_EQ(starts, 2);
}

// The soak's failure reports rest on this: a seed replays its human-like run.
TEST_F(Level1Test, AHumanLikeRunIsPickedByItsSeedAlone) {
  auto play = [&](uint64_t seed) {
    std::vector<std::string> lines;
    Load([&](Engine& e) {
      ASSERT_TRUE(StartAutoplay(
          e, "human", 0, [&](const std::string& line) { lines.push_back(line); }, seed));
    });
    for (int i = 0; i < 60 * 300 && !AutoplayFinished(*engine); ++i) Step(1);
    EXPECT_TRUE(AutoplayFinished(*engine)) << "seed " << seed;
    lines.push_back(AutoplayOutcomeLine(*engine));
    return lines;
  };
  std::vector<std::string> first = play(3);
  EXPECT_EQ(play(3), first);
  EXPECT_NE(play(4), first);
  EXPECT_GT(first.size(), 5u);
}

// Singletons are statics, engines are not: a handle kept past its engine must
// read empty in the next one, even where the next engine's object sits in the
// same slot, and every singleton forgets itself when its engine goes.
TEST_F(Level1Test, SingletonsOfOneEngineNeverReachIntoTheNext) {
  Step(2);
  GameObject::Create("camera rig")->AddComponent<CameraManager>();  // the level has none
  ASSERT_TRUE(HapticManager::Instance() && DataManager::Instance() && AudioManager::Instance());
  struct Kept {
    const char* name;
    Ref<Component> handle;
    std::function<bool()> isSet;
  };
  std::vector<Kept> kept = {
      {"GameManager", GameManager::instance, [] { return GameManager::instance.IsSet(); }},
      {"RunState", RunState::instance, [] { return RunState::instance.IsSet(); }},
      {"UIGame", UIGame::instance, [] { return UIGame::instance.IsSet(); }},
      {"CameraManager", CameraManager::instance, [] { return CameraManager::instance.IsSet(); }},
      {"HapticManager", HapticManager::instance, [] { return HapticManager::instance.IsSet(); }},
      {"DataManager", DataManager::instance, [] { return DataManager::instance.IsSet(); }},
      {"AudioManager", AudioManager::instance, [] { return AudioManager::instance.IsSet(); }},
  };
  uint32_t highest = 0;
  for (const Kept& k : kept) {
    ASSERT_TRUE(k.handle.Get()) << k.name;
    highest = std::max(highest, k.handle.id().index);
  }
  engine.reset();
  for (const Kept& k : kept) EXPECT_FALSE(k.isSet()) << k.name << " outlived its engine";

  // A second engine whose objects fill every slot the first one's singletons had.
  EngineConfig config;
  config.contentDir = BOXER_CONTENT;
  config.echoLog = false;
  engine = std::make_unique<Engine>(config);
  SetUpModules(*engine);
  std::vector<GameObject*> filler;
  while (filler.empty() || filler.back()->id().index <= highest)
    filler.push_back(GameObject::Create("filler"));
  for (const Kept& k : kept)
    EXPECT_EQ(k.handle.Get(), nullptr) << k.name << " resolved in another engine";
  EXPECT_EQ(HapticManager::instance.Get(), nullptr);

  // The level in the second engine brings its own, of the right types.
  Load();
  Step(2);
  ASSERT_NE(GameManager::instance.Get(), nullptr);
  EXPECT_EQ(RunState::instance.Get(), GameManager::instance.Get());
  EXPECT_NE(UIGame::instance.Get(), nullptr);
  EXPECT_NE(HapticManager::Instance(), nullptr);
}

}  // namespace
}  // namespace boxer

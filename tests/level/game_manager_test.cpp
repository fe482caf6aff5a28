#include <gtest/gtest.h>

#include "audio/audio_types.h"
#include "level/check_boss_stop.h"
#include "level/run_fixture.h"
#include "obstacles/boss_collider.h"
#include "platform/core/object_functions.h"
#include "platform/core/type_info.h"
#include "player/camera_control.h"
#include "ui/game_ui_types.h"
#include "ui/ui_game.h"
#include "ui/ui_page.h"

namespace boxer::test {
namespace {

class GameManagerTest : public RunFixture {
 protected:
  // The base types come first, then the audio and interface types that the page and score tests
  // need.
  void RegisterTypes(TypeRegistry& r) override {
    RunFixture::RegisterTypes(r);
    RegisterGameAudioTypes(r);
    RegisterGameUiTypes(r);
  }
};

// A social SDK that fails to start says so in the log, and the level plays on.
class FailingSdkTest : public RunFixture {
 protected:
  // Calls the world's set-up directly and not RunFixture's, because the failure has to be switched
  // on after the world exists but before BuildRun creates the controller that starts the SDK.
  void SetUp() override {
    WorldTest::SetUp();
    social().SetInitFails(true);
    BuildRun();
  }
};

TEST_F(FailingSdkTest, AFailedStartIsLoggedOnceAndTheRunStillStarts) {
  EXPECT_FALSE(social().IsInitialized());
  EXPECT_EQ(LogCount("Failed to Initialize the social SDK"), 1);
  Run();
  EXPECT_TRUE(movement->enabled());
}

TEST_F(GameManagerTest, CreationMeasuresTheTrackAndStartsBothSdks) {
  EXPECT_EQ(GameManager::instance.Get(), gm);
  EXPECT_EQ(gm->bossHP, 100);
  EXPECT_FLOAT_EQ(gm->toBossDistanceForTest(), 120);  // the boss's third child, at x 120
  EXPECT_FLOAT_EQ(gm->toBossSli->maxValue(), 120);
  EXPECT_EQ(gm->bodilyFormScale, Vector3::one());
  // The social SDK is started during creation, whereas attribution waits for the first frame,
  // hence the step between the two checks.
  EXPECT_TRUE(social().IsInitialized());
  EXPECT_FALSE(attribution().started());
  Step(1);  // first frame: the attribution start-up with its host object
  EXPECT_TRUE(attribution().started());
  EXPECT_NE(Find(AttributionSdk::kHostName), nullptr);
  EXPECT_FALSE(log().Contains("abc123def456"));
}

TEST_F(GameManagerTest, TheRunFieldsAreShownReadOnly) {
  const TypeInfo* type = types().Find("GameManager");
  ASSERT_NE(type, nullptr);
  for (const char* name : {"bossHP", "atLastFloor", "playerIsWin", "isBoss", "timeScore"}) {
    const FieldInfo* f = type->FindField(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_TRUE(f->readOnly) << name;
  }
  EXPECT_FALSE(type->FindField("strongScoreCount")->readOnly);  // content tunes it
  // Read-only applies to editing through the type information; code can still write the field, and
  // the text shows the live value.
  gm->atLastFloor = 6;
  EXPECT_EQ(FieldText(*gm, "bossHP"), "100");
  EXPECT_EQ(FieldText(*gm, "atLastFloor"), "6");
  EXPECT_EQ(FieldText(*gm, "playerIsWin"), "false");
}

TEST_F(GameManagerTest, StartTurnsThePlayerThenSwitchesTheRunOn) {
  Step(1);
  gm->StartGame();
  Step(6);  // 0.1 s: still turning, still waiting
  EXPECT_FALSE(movement->enabled());
  EXPECT_TRUE(playerAnimator->GetBool("IsWave"));
  // 14 frames in all, about 0.23 s, by which time both the turn and the wait must be over.
  Step(8);
  EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_FALSE(playerAnimator->GetBool("IsWave"));
  EXPECT_TRUE(movement->enabled());
  EXPECT_TRUE(player->GetComponent<PlayerController>()->enabled());
  EXPECT_TRUE(contacts->enabled());
  EXPECT_TRUE(followMovement->enabled());
  float x = player->transform().position().x;
  Step(6);
  EXPECT_GT(player->transform().position().x, x);  // running along +X
}

TEST_F(GameManagerTest, HidingTheGameFreezesTimeAndShowingItRestoresOneAfterARestart) {
  social().NotifyVisibility(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // A different scale is set while hidden to show that coming back always gives 1 and does not
  // bring back an earlier value.
  Time::SetTimeScale(0.5f);
  social().NotifyVisibility(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // The SDK keeps the first controller's callback; it must not need that controller.
  DestroyImmediate(gm->gameObject());
  EXPECT_FALSE(GameManager::instance);
  social().NotifyVisibility(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

// One row of the tapping table: the strength to fight with and the number of taps expected to
// empty the boss's 100 points.
struct TapCase {
  int strength;
  int tapsToWin;  // 0: the fight cannot be won
};

class TapTest : public GameManagerTest, public ::testing::WithParamInterface<TapCase> {};

// The fifth is a whole-number division, so 9 takes 1 point per tap, just as 5 does, and needs 100
// taps; 50 takes 10 and needs 10. A strength of 4 gives 0, and the boss is never hurt.
TEST_P(TapTest, EveryTapTakesAFifthOfTheStrength) {
  gm->strongScoreCount = GetParam().strength;
  int taps = 0;
  // The limit of 200 is twice the longest winnable fight and ends the loop for the strength that
  // cannot win.
  while (!gm->playerIsWin && taps < 200) {
    gm->FightButton();
    ++taps;
  }
  if (GetParam().tapsToWin == 0) {
    EXPECT_FALSE(gm->playerIsWin);
    EXPECT_EQ(gm->bossHP, 100);
  } else {
    EXPECT_EQ(taps, GetParam().tapsToWin);
    EXPECT_LE(gm->bossHP, 0);
    EXPECT_FLOAT_EQ(gm->bossHpSli->value(), 0);  // the bar clamps at its minimum
  }
}

INSTANTIATE_TEST_SUITE_P(Strengths, TapTest,
                         ::testing::Values(TapCase{4, 0}, TapCase{5, 100}, TapCase{9, 100},
                                           TapCase{50, 10}, TapCase{500, 1}));

TEST_F(GameManagerTest, PunchesAlternateStartingWithTheLeft) {
  gm->strongScoreCount = 10;
  gm->FightButton();
  EXPECT_EQ(playerAnimator->currentStateName(), "PunchLeft");
  EXPECT_EQ(bossAnimator->currentStateName(), "Injured1");
  EXPECT_FLOAT_EQ(playerAnimator->speed, 4);
  EXPECT_FLOAT_EQ(bossAnimator->speed, 3);
  gm->FightButton();
  EXPECT_EQ(playerAnimator->currentStateName(), "PunchRight");
  EXPECT_EQ(bossAnimator->currentStateName(), "Injured2");
  gm->FightButton();
  EXPECT_EQ(playerAnimator->currentStateName(), "PunchLeft");
  // Three taps at strength 10 take 2 points each: 100 - 6 = 94.
  EXPECT_EQ(gm->bossHP, 94);
}

TEST_F(GameManagerTest, TheKillingTapHidesTheFightAndLaunchesARagdollCopy) {
  Step(1);
  // These are switched on first, so that finding them inactive later proves the tap hid them.
  gm->calculagraph->SetActive(true);
  gm->fightButton->SetActive(true);
  gm->bossHpSli->gameObject().SetActive(true);
  // The time left becomes the time score divided by 10000: 2.5 gives 0.00025.
  contacts->timeUp = 2.5f;
  gm->strongScoreCount = 500;
  // The chest is reached by child positions, and the same path is used on the copy below.
  // Reordering the boss's children in the fixture breaks both.
  GameObject* chestTemplate = gm->bossTemplate->GetChild(1)->GetChild(0)->GetChild(0)->GetChild(0);
  // Set on the template because the launched body is cloned from it. The tiny mass turns a very
  // small force into a speed that can be measured, and without gravity the force alone accounts
  // for it.
  chestTemplate->GetComponent<Rigidbody>()->mass = 0.001f;
  chestTemplate->GetComponent<Rigidbody>()->useGravity = false;
  // Strength 500 takes 100 points, so a single tap kills.
  gm->FightButton();
  EXPECT_TRUE(gm->playerIsWin);
  EXPECT_TRUE(gm->isBossDeadForTest());
  EXPECT_FLOAT_EQ(gm->timeScore, 0.00025f);
  for (GameObject* hidden :
       {gm->calculagraph.Get(), &gm->strongScoreSli->gameObject(),
        &gm->playerScoreText->gameObject(), gm->fightButton.Get(), &gm->bossHpSli->gameObject(),
        gm->bossObj.Get(), &gm->cam->gameObject()})
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  EXPECT_TRUE(gm->cam2->gameObject().activeSelf());
  EXPECT_TRUE(gm->scoreFloor->activeSelf());
  GameObject* copy = Find("Boss 3(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), Vector3(100, 0, 0));
  EXPECT_NEAR(copy->transform().eulerAngles().y, 270, 1e-3f);
  GameObject* chest = copy->GetChild(1)->GetChild(0)->GetChild(0)->GetChild(0);
  // The camera must follow the chest of the copy, not that of the template it was cloned from.
  EXPECT_EQ(gm->cam2->follow(), &chest->transform());
  EXPECT_TRUE(log().Contains("Chest"));
  EXPECT_TRUE(copy->GetChild(1)->GetChild(0)->GetComponent<CheckBossStop>()->enabled());
  // A force, not an impulse: it acts over the next physics step.
  Rigidbody* rb = chest->GetComponent<Rigidbody>();
  Step(2);
  Vector3 v = rb->velocity();
  // Speed is force times one fixed step over mass, here 0.75 times the step. The force of 0.00075
  // is three times the time score.
  EXPECT_NEAR(v.x, 0.00075f * Time::fixedDeltaTime() / 0.001f, 1e-4f);
  EXPECT_GT(v.y, v.x);
}

TEST_F(GameManagerTest, VictoryScoreUsesTheFloorTouchedBeforeTheVictoryStep) {
  Step(1);
  gm->strongScoreCount = 30;
  // A decoy: scoring with this floor would give 30 * 3 = 90.
  gm->atLastFloor = 3;
  gm->bossHpSli->gameObject().SetActive(true);  // as the fight left it
  gm->cam2->gameObject().SetActive(true);
  gm->cam->gameObject().SetActive(false);
  gm->PlayerIsWin();
  EXPECT_TRUE(gm->cam->gameObject().activeSelf());
  EXPECT_FALSE(gm->cam2->gameObject().activeSelf());
  gm->atLastFloor = 5;  // a landing between the win and its victory step counts
  // Three frames are still inside the delay before the victory step; the five after them carry the
  // run past it.
  Step(3);
  EXPECT_FALSE(gm->uiSucceeded->activeSelf());
  Step(5);
  EXPECT_TRUE(gm->uiSucceeded->activeSelf());
  EXPECT_TRUE(gm->confettiParticle1->activeSelf());
  EXPECT_TRUE(gm->confettiParticle2->activeSelf());
  EXPECT_FALSE(gm->bossHpSli->gameObject().activeSelf());
  // Strength times floor, 30 * 5 = 150, using the floor set after the win.
  EXPECT_EQ(gm->playerScorecard->GetComponent<Text>()->text(), "150");
  EXPECT_EQ(playerAnimator->currentStateName(), "Victory");
  EXPECT_EQ(player->transform().position(), Vector3(130, 0, 0));
  int social = 0, attributed = 0;
  // The local counter hides the fixture's method of the same name, hence the explicit this. Each
  // matching call adds one, so a second report of the same win would fail the check.
  for (auto& c : this->social().calls())
    social += c.detail.find("LevelCompleteCPI") != std::string::npos;
  for (auto& c : attribution().calls())
    attributed += c.detail.find("LevelCompleteCPI") != std::string::npos;
  EXPECT_EQ(social, 1);
  EXPECT_EQ(attributed, 1);
}

// The death step from the boss fight: the countdown and the fight button go,
// the hands stop sparking, the failure page comes in and the game page goes.
TEST_F(GameManagerTest, DeathStopsTheRunAndHidesTheFightInterface) {
  UIGame* screens = With<UIGame>(Make("Screens"));
  UIPage* failed = With<UIPage>(Make("PageFailed", {}, false));
  // The page's object starts inactive and is expected to become active when the page comes in.
  failed->activeWhenIn = true;
  UIPage* game = With<UIPage>(Make("PageGame"));
  screens->pageFailed = Ref<UIPage>(failed);
  screens->pageGame = Ref<UIPage>(game);
  // The game page is brought in first, so that its going out on death is a visible change.
  game->SetState(true);
  Run();
  gm->calculagraph->SetActive(true);
  gm->fightButton->SetActive(true);
  // Both sparks are set playing so that the stop can be seen.
  gm->hitLeftHand->Play();
  gm->hitRightHand->Play();
  Step(1);
  ASSERT_TRUE(game->State());
  gm->PlayerIsDie();
  EXPECT_FALSE(gm->calculagraph->activeSelf());
  EXPECT_FALSE(gm->fightButton->activeSelf());
  EXPECT_FALSE(gm->hitLeftHand->isPlaying());
  EXPECT_FALSE(gm->hitRightHand->isPlaying());
  EXPECT_FALSE(gm->playerScoreText->gameObject().activeSelf());
  EXPECT_TRUE(failed->gameObject().activeSelf());
  // The page states, the controls and the death animation are checked only after these frames,
  // unlike the hiding checked above.
  Step(2);
  EXPECT_TRUE(failed->State());
  EXPECT_FALSE(game->State());
  EXPECT_FALSE(gm->moveControlPanel->activeSelf());
  EXPECT_FALSE(movement->enabled());
  EXPECT_FALSE(followMovement->enabled());
  EXPECT_FALSE(player->GetComponent<PlayerController>()->enabled());
  EXPECT_TRUE(playerAnimator->GetBool("IsDie"));
  EXPECT_EQ(playerAnimator->currentStateName(), "Die");
  EXPECT_FALSE(gm->strongScoreSli->gameObject().activeSelf());
  EXPECT_TRUE(gm->bossCollider->activeSelf());  // outside the boss phase no fly-out
}

TEST_F(GameManagerTest, EachDeathInTheBossPhaseStartsItsOwnFlyOut) {
  GameObject* camera = &gm->mainCamera->gameObject();
  // Gives the camera a follower, which the fly-out must switch off.
  auto* follow = camera->AddComponent<CameraControl>();
  Step(1);
  gm->isBoss = true;
  gm->PlayerIsDie();
  Step(30);  // 0.5 s
  gm->PlayerIsDie();
  EXPECT_FALSE(gm->bossCollider->activeSelf());
  // 70 frames are about 1.17 s, past the first fly-out's end at 1.1 s. The second began at 0.5 s,
  // so its move starts only at 1.3 s.
  Step(40);  // the first fly-out has run (0.8 s wait + 0.3 s move)
  EXPECT_FALSE(follow->enabled());
  EXPECT_EQ(player->transform().position(), Vector3(90, 6, 0));
  // Put back at the origin between the two moves, so that only the second fly-out can bring the
  // player out again. It ends at 1.6 s, before the 100 frames are up.
  player->transform().SetPosition({0, 0, 0});
  Step(30);  // the second one moves the player out again
  EXPECT_EQ(player->transform().position(), Vector3(90, 6, 0));
}

}  // namespace
}  // namespace boxer::test

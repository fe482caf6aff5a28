#include <gtest/gtest.h>

#include <limits>

#include "level/run_fixture.h"
#include "platform/core/object_functions.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "run/run_events.h"

namespace boxer::test {
namespace {

class PlayerColliderTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    Run();  // the start turn has switched the contacts on
    ASSERT_TRUE(contacts->enabled());
  }
  /// The boss trigger entered and the countdown begun with this much time.
  void ArriveAtBoss(float timeUp) {
    contacts->timeUp = timeUp;
    contacts->OnTriggerEnter(*gm->bossCollider->GetComponent<Collider>());
  }
};

TEST_F(PlayerColliderTest, SolidPickupsScoreGrowAndSpeedUpTriggerOnesDoNothing) {
  struct Case {
    const char* tag;
    bool trigger;
    int score;
    float strength;
  } const cases[] = {{"Coin", false, 10, 0.02f},
                     {"BoxingGloves", false, 2, 0.08f},
                     {"Coin", true, 0, 0},
                     {"BoxingGloves", true, 0, 0}};
  for (const Case& c : cases) {
    int before = gm->strongScoreCount;
    float strongness = kangaroo->Strongness(), speed = movement->speed;
    float animSpeed = playerAnimator->speed;
    BoxCollider* thing = Thing("Thing", c.tag, c.trigger);
    if (c.trigger)
      contacts->OnTriggerEnter(*thing);
    else
      contacts->OnCollisionEnter(Touch(*thing));
    Step(1);
    SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " trigger" : " solid"));
    EXPECT_EQ(gm->strongScoreCount, before + c.score);
    EXPECT_NEAR(kangaroo->Strongness(), strongness + c.strength, 1e-6f);
    EXPECT_NEAR(movement->speed, speed + 0.001f * c.score, 1e-6f);
    EXPECT_NEAR(playerAnimator->speed, animSpeed + 0.01f * c.score, 1e-6f);
    EXPECT_EQ(Find("Thing") == nullptr, !c.trigger);  // eaten pickups are destroyed
    if (Find("Thing")) Destroy(*Find("Thing"));
    Step(1);
  }
  EXPECT_EQ(gm->playerScoreText->text(), "32");
  EXPECT_EQ(gm->playerScorecard->GetComponent<Text>()->text(), "32");
  EXPECT_FLOAT_EQ(gm->strongScoreSli->value(), 32);
}

// Content may give any strength: a pickup at the top of the range holds it
// there instead of wrapping round to a negative strength.
TEST_F(PlayerColliderTest, StrengthStopsAtTheEndsOfItsRange) {
  gm->strongScoreCount = std::numeric_limits<int>::max() - 3;
  contacts->OnCollisionEnter(Touch(*Thing("Coin", "Coin", false)));
  EXPECT_EQ(gm->strongScoreCount, std::numeric_limits<int>::max());
}

TEST_F(PlayerColliderTest, PickupLabelRidesWithThePlayerAndGoesAfterASecond) {
  contacts->OnCollisionEnter(Touch(*Thing("Coin", "Coin", false)));
  GameObject* label = Find("PlusLabel(Clone)");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->transform().parent(), &player->transform());
  EXPECT_EQ(label->GetComponent<WorldText>()->text(), "+10");
  EXPECT_EQ(label->transform().localPosition(), Vector3(0.7f, 1.3f, 0));
  Step(30);
  EXPECT_GT(label->transform().localPosition().y, 1.3f);
  EXPECT_GT(label->transform().position().x, 0.7f);  // carried along by the run
  Step(32);
  EXPECT_EQ(Find("PlusLabel(Clone)"), nullptr);
}

// A trap leaves the score card alone: the card shows pickups, not losses.
TEST_F(PlayerColliderTest, ThreeTrapsFromFiveEndTheRunAtTheThird) {
  gm->strongScoreCount = 5;
  Text* card = gm->playerScorecard->GetComponent<Text>();
  card->SetText("5");
  const int expected[] = {3, 1, -1};
  for (int i = 0; i < 3; ++i) {
    contacts->OnTriggerEnter(*Thing("Trap", "Trap", true));
    EXPECT_EQ(gm->strongScoreCount, expected[i]);
    EXPECT_EQ(playerAnimator->GetBool("IsDie"), i == 2) << "after trap " << i + 1;
    Step(1);
    EXPECT_EQ(Find("Trap"), nullptr);
  }
  EXPECT_EQ(gm->playerScoreText->text(), "-1");
  EXPECT_EQ(card->text(), "5");
  EXPECT_FALSE(gm->moveControlPanel->activeSelf());
  // A solid trap is not a trap.
  contacts->OnCollisionEnter(Touch(*Thing("Trap", "Trap", false)));
  EXPECT_EQ(gm->strongScoreCount, -1);
}

// What the contacts raise, in the order their steps run: each pickup with its
// kind and points, a trap before the death it causes, the boss reached.
TEST_F(PlayerColliderTest, ContactsRaiseTheirEventsInStepOrder) {
  struct Heard {
    RunEventKind kind;
    PickupKind pickup;
    int amount, score;
    bool operator==(const Heard&) const = default;
  };
  struct Recorder {
    std::vector<Heard> heard;
    static void Hear(void* self, const RunEvent& e) {
      static_cast<Recorder*>(self)->heard.push_back({e.kind, e.pickup, e.amount, e.score});
    }
  } recorder;
  RunListenerId id = RunEvents::Current().Subscribe(&Recorder::Hear, &recorder);
  gm->strongScoreCount = 0;
  contacts->OnCollisionEnter(Touch(*Thing("Coin", "Coin", false)));
  contacts->OnCollisionEnter(Touch(*Thing("Gloves", "BoxingGloves", false)));
  contacts->OnTriggerEnter(*Thing("Coin", "Coin", true));  // not a pickup
  ArriveAtBoss(5);
  gm->strongScoreCount = 2;
  contacts->OnTriggerEnter(*Thing("Trap", "Trap", true));
  RunEvents::Current().Unsubscribe(id);
  using K = RunEventKind;
  EXPECT_EQ(recorder.heard, (std::vector<Heard>{{K::Pickup, PickupKind::Coin, 10, 10},
                                                {K::Pickup, PickupKind::Gloves, 2, 12},
                                                {K::BossReached, PickupKind::None, 0, 12},
                                                {K::Trap, PickupKind::None, 2, 0},
                                                {K::Death, PickupKind::None, 0, 0}}));
}

TEST_F(PlayerColliderTest, PickupsAreSolidContactsAndTrapsTriggersInThePhysicsWorld) {
  auto* capsule = player->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f;
  body->constraints = RigidbodyConstraints::FreezeAll;
  float x = player->transform().position().x;
  Thing("Coin", "Coin", false, {x + 2, 0, 0});
  Thing("SolidTrap", "Trap", false, {x + 4, 0, 0});
  Thing("TriggerCoin", "Coin", true, {x + 6, 0, 0});
  Thing("Trap", "Trap", true, {x + 8, 0, 0});
  int before = gm->strongScoreCount;
  Step(90);  // 1.5 s at 0.1 per step: 7.5 units
  EXPECT_EQ(Find("Coin"), nullptr);
  EXPECT_NE(Find("SolidTrap"), nullptr);
  EXPECT_NE(Find("TriggerCoin"), nullptr);
  EXPECT_EQ(Find("Trap"), nullptr);
  EXPECT_EQ(gm->strongScoreCount, before + 10 - 2);
}

TEST_F(PlayerColliderTest, TheBossTriggerStopsTheRunAndLeapsToTheFight) {
  ArriveAtBoss(5);
  EXPECT_TRUE(log().Contains("boss trigger"));
  EXPECT_TRUE(log().Contains("Fight"));
  EXPECT_TRUE(gm->isBoss);
  EXPECT_FALSE(movement->enabled());
  EXPECT_FALSE(followMovement->enabled());
  EXPECT_FALSE(gm->moveControlPanel->activeSelf());
  EXPECT_FALSE(gm->toBossSli->gameObject().activeSelf());
  EXPECT_TRUE(gm->bossHpSli->gameObject().activeSelf());
  EXPECT_TRUE(gm->calculagraph->activeSelf());
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(playerAnimator->GetBool("IsFight"));
  EXPECT_TRUE(contacts->enabled());
  Step(29);
  EXPECT_FALSE(gm->fightButton->activeSelf());
  Step(2);
  EXPECT_TRUE(gm->fightButton->activeSelf());
  EXPECT_FLOAT_EQ(playerAnimator->speed, 0);
  EXPECT_EQ(player->transform().position(), Vector3(98, 0, 0));
  EXPECT_EQ(gm->camFollow->transform().position(), Vector3(98, 0, 0));
}

// The countdown loses 0.01 s every 0.01 s of game time at any frame rate (a
// frame owes as many ticks as hundredths have passed since the last was
// due), drains the fill with it, and the loss follows half a second after.
class CountdownCadence : public PlayerColliderTest, public ::testing::WithParamInterface<int> {};

TEST_P(CountdownCadence, KeepsItsRateAndDrainsTheFill) {
  const float dt = 1.0f / GetParam();
  ArriveAtBoss(1);  // 100 ticks
  Image* fill = gm->calculagraph->GetChild(0)->GetComponent<Image>();
  EXPECT_NEAR(contacts->timeUp, 0.99f, 1e-5f);  // the first tick runs at once
  StepSeconds(0.5f, dt);
  EXPECT_NEAR(contacts->timeUp, 0.49f, 0.011f);
  EXPECT_NEAR(fill->fillAmount(), contacts->timeUp, 1e-3f);
  EXPECT_TRUE(log().Contains("player is win:False"));
  StepSeconds(0.5f, dt);
  EXPECT_NEAR(fill->fillAmount(), 0, 0.011f);
  EXPECT_FALSE(playerAnimator->GetBool("IsDie"));
  StepSeconds(0.55f, dt);  // the half second after the last tick
  EXPECT_TRUE(playerAnimator->GetBool("IsDie"));
  EXPECT_EQ(bossAnimator->currentStateName(), "RightPunch");
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, CountdownCadence, ::testing::Values(30, 60, 90, 120));

TEST_F(PlayerColliderTest, NoTimeUpEndsTheCountdownAtOnceAndLosesAboutWhenTheLeapEnds) {
  ArriveAtBoss(0);
  EXPECT_EQ(LogCount("===== time up:"), 1);
  Step(29);
  EXPECT_FALSE(playerAnimator->GetBool("IsDie"));
  Step(2);
  EXPECT_TRUE(playerAnimator->GetBool("IsDie"));
}

TEST_F(PlayerColliderTest, AKillingTapInTheHalfSecondAfterZeroStillWins) {
  gm->strongScoreCount = 500;
  ArriveAtBoss(0.05f);
  for (int i = 0; i < 40 && !gm->fightButton->activeSelf(); ++i) Step(1);
  ASSERT_TRUE(gm->fightButton->activeSelf()) << LogCount("time up") << " " << contacts->timeUp;
  EXPECT_LE(contacts->timeUp, 0);
  gm->FightButton();
  EXPECT_TRUE(gm->playerIsWin);
  EXPECT_LE(gm->timeScore, 0);
  EXPECT_GT(gm->timeScore, -0.000002f);  // at or slightly below zero
  Step(40);
  EXPECT_FALSE(playerAnimator->GetBool("IsDie"));
  EXPECT_NE(Find("Boss 3(Clone)"), nullptr);
}

}  // namespace
}  // namespace boxer::test

#include <gtest/gtest.h>

#include "level/run_fixture.h"
#include "obstacles/boss.h"
#include "obstacles/boss_collider.h"

namespace boxer::test {
namespace {

class BossLandingTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    Step(1);
    gm->strongScoreCount = 500;
    gm->FightButton();  // the launch
    boss = Find("Boss 3(Clone)");
    ASSERT_NE(boss, nullptr);
    landing = boss->GetComponentInChildren<BossCollider>();
  }
  void Land(const std::string& floor) {
    GameObject* f = Find(floor);
    Collider* c = f ? f->GetComponent<Collider>() : Thing(floor, "Untagged", false);
    landing->OnCollisionEnter(Touch(*c));
  }
  int Particles() {
    int n = 0;
    for (auto& g : engine().scenes().activeScene().objects())
      n += g->name() == "BossSpark(Clone)" && g->activeInHierarchy();  // parked ones wait unseen
    return n;
  }
  GameObject* boss = nullptr;
  BossCollider* landing = nullptr;
};

TEST_F(BossLandingTest, ALandingScoresItsFloorAndWinsTwoSecondsLater) {
  Land("f3");
  EXPECT_EQ(gm->atLastFloor, 3);
  EXPECT_EQ(Particles(), 3);
  Vector3 anchor = landing->transform().position();  // the part that landed
  std::vector<float> zs;
  for (auto& g : engine().scenes().activeScene().objects())
    if (g->name() == "BossSpark(Clone)" && g->activeInHierarchy()) {
      EXPECT_FLOAT_EQ(g->transform().position().y, anchor.y + 3);
      zs.push_back(g->transform().position().z - anchor.z);
    }
  EXPECT_EQ(zs, (std::vector<float>{0, 3, 6}));
  Step(119);
  EXPECT_FALSE(gm->bossIsStop);
  Step(2);
  EXPECT_TRUE(gm->bossIsStop);
  EXPECT_TRUE(landing->isPlayVectoryForTest());
  Step(10);
  EXPECT_EQ(gm->playerScorecard->GetComponent<Text>()->text(), "1500");
}

TEST_F(BossLandingTest, ABounceOntoALaterFloorRaisesTheScoreButNotTheWinTime) {
  Land("f3");
  Step(30);
  Land("f5");
  EXPECT_EQ(Particles(), 6);
  Step(91);  // 2 s after the f3 landing
  EXPECT_TRUE(gm->bossIsStop);
  Step(10);
  EXPECT_EQ(gm->playerScorecard->GetComponent<Text>()->text(), "2500");
  int wins = 0;
  for (auto& c : social().calls()) wins += c.method == "LogAppEvent";
  Step(60);  // the f5 routine finds the win done
  int after = 0;
  for (auto& c : social().calls()) after += c.method == "LogAppEvent";
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(after, 1);
}

TEST_F(BossLandingTest, ALandingAfterTheWinOnlyMovesTheFloor) {
  Land("f2");
  Step(130);
  ASSERT_TRUE(gm->bossIsStop);
  Land("f6");
  EXPECT_EQ(gm->atLastFloor, 6);
  EXPECT_EQ(Particles(), 6);
  Step(130);
  int wins = 0;
  for (auto& c : social().calls()) wins += c.method == "LogAppEvent";
  EXPECT_EQ(wins, 1);
}

TEST_F(BossLandingTest, OtherNamesAreNotFloors) {
  for (const char* name : {"F1", "f8", "floor", "f0", "f11"}) {
    Land(name);
    EXPECT_EQ(gm->atLastFloor, 0) << name;
  }
  EXPECT_EQ(Particles(), 0);
  Step(130);
  EXPECT_FALSE(gm->bossIsStop);
}

class BossPacingTest : public RunFixture {};

TEST_F(BossPacingTest, GoesOutAtFiveHundredthsThenSwingsBetweenThreeAndMinusThree) {
  Time::SetFixedDeltaTime(1.0f / 60.0f);  // one pacing step per frame
  GameObject* pacer = Make("Pacer");
  Boss* b = With<Boss>(pacer);
  auto x = [&] { return pacer->transform().localPosition().x; };
  Step(60);
  EXPECT_NEAR(x(), 3.0f, 1e-4f);  // 60 steps of 0.05, not yet past 3
  Step(1);
  EXPECT_NEAR(x(), 3.05f, 1e-4f);
  Step(1);
  EXPECT_FLOAT_EQ(b->speedForTest(), -0.02f);
  EXPECT_NEAR(x(), 3.03f, 1e-4f);
  float lowest = x(), highest = x();
  for (int i = 0; i < 1200; ++i) {
    Step(1);
    lowest = std::min(lowest, x());
    highest = std::max(highest, x());
  }
  EXPECT_LT(lowest, -3);
  EXPECT_GT(lowest, -3.03f);
  EXPECT_LT(highest, 3.04f);
  EXPECT_FLOAT_EQ(std::fabs(b->speedForTest()), 0.02f);
}

// The sparks burst over the part that touched the floor, wherever it flew,
// not over the hips' marker, which on this template stays at the launch point.
TEST_F(BossLandingTest, SparksBurstOverThePartThatLanded) {
  Vector3 hips = boss->GetChild(1)->GetChild(0)->transform().position();
  landing->transform().SetPosition(hips + Vector3(29, -1, 2));
  Land("f4");
  int n = 0;
  for (auto& g : engine().scenes().activeScene().objects())
    if (g->name() == "BossSpark(Clone)" && g->activeInHierarchy()) {
      Vector3 p = g->transform().position();
      EXPECT_FLOAT_EQ(p.x, hips.x + 29);
      EXPECT_FLOAT_EQ(p.y, hips.y - 1 + 3);
      EXPECT_FLOAT_EQ(p.z, hips.z + 2 + 3.0f * n++);
    }
  EXPECT_EQ(n, 3);
}

// Each part of a ragdoll boss carries its own landing component: the first
// part's landing decides the win time and the win happens once.
TEST_F(BossLandingTest, TwoPartsLandingWinOnce) {
  GameObject* hips = boss->GetChild(1)->GetChild(0);
  auto* second = hips->AddComponent<BossCollider>();
  Land("f2");
  Step(30);
  second->OnCollisionEnter(Touch(*Find("f5")->GetComponent<Collider>()));
  Step(91);  // 2 s after the first landing
  EXPECT_TRUE(gm->bossIsStop);
  Step(60);
  EXPECT_EQ(gm->atLastFloor, 5);
  int wins = 0;
  for (auto& c : social().calls()) wins += c.method == "LogAppEvent";
  EXPECT_EQ(wins, 1);
}

// The parts of a tumbling ragdoll touch the floor one after another: that is
// one landing until the boss reaches another floor.
TEST_F(BossLandingTest, PartsTouchingTheFloorAlreadyLandedOnAreNotNewLandings) {
  auto* hips = boss->GetChild(1)->GetChild(0)->AddComponent<BossCollider>();
  Land("f3");
  hips->OnCollisionEnter(Touch(*Find("f3")->GetComponent<Collider>()));
  Land("f3");
  EXPECT_EQ(Particles(), 3);
  hips->OnCollisionEnter(Touch(*Find("f4")->GetComponent<Collider>()));
  EXPECT_EQ(gm->atLastFloor, 4);
  EXPECT_EQ(Particles(), 6);
  Land("f3");  // back onto an earlier floor: a landing again
  EXPECT_EQ(gm->atLastFloor, 3);
  EXPECT_EQ(Particles(), 9);
}

}  // namespace
}  // namespace boxer::test

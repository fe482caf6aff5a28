#include <gtest/gtest.h>

#include "level/run_fixture.h"
#include "platform/core/object_functions.h"

namespace boxer::test {
namespace {

class WallTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    Run();
  }
  /// A wall as the level builds it: the wall, its shaking part, its label.
  Wall* MakeWall(const std::string& name, int hp, float speed = 0.05f) {
    GameObject* g = Make(name, {20, 0, 0});
    g->SetTag("PunchingBag");
    With<BoxCollider>(g);
    GameObject* part = Make(name + " Bags");
    part->transform().SetParent(&g->transform(), false);
    GameObject* label = Make(name + " Label");
    label->transform().SetParent(&part->transform(), false);
    With<WorldText>(label);
    Wall* w = With<Wall>(g);
    w->hp = hp;
    w->backOffSpeed = speed;
    w->hpTMP = Ref<GameObject>(label);
    return w;
  }
  void Touch(Wall* w) { walls->OnCollisionEnter(RunFixture::Touch(*w->GetComponent<Collider>())); }
  void Leave(Wall* w) { walls->OnCollisionExit(RunFixture::Touch(*w->GetComponent<Collider>())); }
  static std::string Label(Wall* w) {
    return w->GetComponent<Wall>()->hpTMP->GetComponent<WorldText>()->text();
  }
  /// Frames of 1/60 s for n punch ticks 0.1 s apart.
  void Ticks(int n) { Step(6 * n); }
};

TEST_F(WallTest, StrengthTwelveBreaksAWallOfFive) {
  gm->strongScoreCount = 12;
  kangaroo->SetStrongness(0.5f);
  Wall* w = MakeWall("Wall A", 5);
  Step(1);  // its first frame writes the label
  EXPECT_EQ(Label(w), "5");
  Touch(w);
  EXPECT_TRUE(log().Contains("enter wall speed:0.1"));
  EXPECT_TRUE(log().Contains("thread start \xEF\xBC\x9AWall A"));
  EXPECT_EQ(gm->strongScoreCount, 11);  // the first tick at contact
  EXPECT_FLOAT_EQ(movement->speed, 0.05f);
  EXPECT_FLOAT_EQ(followMovement->speed, 0.05f);
  EXPECT_TRUE(playerAnimator->GetBool("IsPunch"));
  Ticks(5);
  EXPECT_EQ(gm->strongScoreCount, 7);
  EXPECT_EQ(w->hp, 0);
  EXPECT_FALSE(w->gameObject().activeSelf());
  EXPECT_NEAR(kangaroo->Strongness(), 0.45f, 1e-5f);
  EXPECT_NEAR(movement->speed, 0.001f * 7 + 0.1f, 1e-6f);
  EXPECT_NEAR(playerAnimator->speed, 0.01f * 7 + 1, 1e-5f);
  EXPECT_FALSE(playerAnimator->GetBool("IsPunch"));
  // The last wall breaking restores twice, and the follower takes the boxer's pace again.
  EXPECT_EQ(LogCount("exit wall speed:0.107"), 2);
  EXPECT_FLOAT_EQ(followMovement->speed, movement->speed);
  EXPECT_TRUE(log().Contains("thread exit \xEF\xBC\x9AWall A"));
  EXPECT_FALSE(playerAnimator->GetBool("IsDie"));
}

TEST_F(WallTest, TheInspectorShowsTheSpeedAtContactAndTheHandLoopFlag) {
  Wall* w = MakeWall("Wall A", 50);
  Step(1);
  EXPECT_EQ(FieldText(*walls, "isPHPBP"), "false");
  movement->speed = 0.25f;
  Touch(w);
  EXPECT_EQ(FieldText(*walls, "currentPlayerSpeed"), "0.25");
  EXPECT_EQ(FieldText(*walls, "isPHPBP"), "true");
  Leave(w);
  EXPECT_EQ(FieldText(*walls, "isPHPBP"), "false");
  EXPECT_EQ(FieldText(*walls, "currentPlayerSpeed"), "0.25");  // nothing reads it back
}

TEST_F(WallTest, StrengthRunningOutLosesAndLeavesTheWallStanding) {
  struct Case {
    int strength, hp;
    bool breaks;
    std::string label;
  } const cases[] = {{3, 5, false, "2"}, {5, 5, true, "0"}, {0, 5, false, "5"}};
  bool first = true;
  for (const Case& c : cases) {
    if (!first) TearDown(), SetUp();  // a fresh level per case
    first = false;
    gm->strongScoreCount = c.strength;
    Wall* w = MakeWall("Wall", c.hp);
    Step(1);
    Touch(w);
    Ticks(c.strength + 1);
    SCOPED_TRACE("strength " + std::to_string(c.strength));
    EXPECT_EQ(gm->strongScoreCount, 0);
    EXPECT_TRUE(playerAnimator->GetBool("IsDie"));
    EXPECT_EQ(!w->gameObject().activeSelf(), c.breaks);
    EXPECT_EQ(Label(w), c.label);
    EXPECT_FALSE(walls->isPHPBPForTest());
  }
}

TEST_F(WallTest, ASecondWallTakesOverAndTheFirstResumesAfterItBreaks) {
  gm->strongScoreCount = 50;
  Wall* a = MakeWall("Wall A", 10, 0.04f);
  Wall* b = MakeWall("Wall B", 3, 0.03f);
  Step(1);
  Touch(a);
  Ticks(2);  // A: 10 -> 7
  Touch(b);  // A stops at its next tick, B starts
  EXPECT_FLOAT_EQ(movement->speed, 0.03f);
  Ticks(1);
  EXPECT_EQ(Label(a), "7");  // stopped at its next tick, keeping its number
  EXPECT_EQ(Label(b), "1");
  Ticks(2);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_TRUE(a->isContact);  // punched again from its label at once
  EXPECT_EQ(Label(a), "6");
  Ticks(7);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(gm->strongScoreCount, 50 - 10 - 3);
  EXPECT_NEAR(movement->speed, 0.001f * 37 + 0.1f, 1e-6f);
  EXPECT_EQ(walls->wallCountForTest(), 0u);
}

TEST_F(WallTest, AThirdWallStopsOnlyTheHeadSoTwoAreDrainedAtOnce) {
  gm->strongScoreCount = 100;
  Wall* a = MakeWall("Wall A", 20);
  Wall* b = MakeWall("Wall B", 20);
  Wall* c = MakeWall("Wall C", 20);
  Step(1);
  Touch(a);
  Step(3);
  Touch(b);
  Step(3);
  Touch(c);
  int before = gm->strongScoreCount;
  Ticks(5);
  EXPECT_EQ(before - gm->strongScoreCount, 10);  // B and C each tick every 0.1 s
  EXPECT_EQ(walls->wallCountForTest(), 3u);
}

TEST_F(WallTest, TheSameWallListedTwiceGoesInOneRemovalWalk) {
  gm->strongScoreCount = 100;
  Wall* a = MakeWall("Wall A", 4);
  Wall* b = MakeWall("Wall B", 50);
  Step(1);
  Touch(b);
  Touch(a);
  Touch(a);
  EXPECT_EQ(walls->wallCountForTest(), 3u);
  Leave(a);
  EXPECT_EQ(walls->wallCountForTest(), 1u);
}

TEST_F(WallTest, LeavingTheOnlyWallSidewaysStopsPunchingAndRestoresAtItsNextTick) {
  gm->strongScoreCount = 40;
  Wall* w = MakeWall("Wall", 30);
  Step(1);
  Touch(w);
  Ticks(2);
  Leave(w);
  EXPECT_FALSE(w->isContact);
  EXPECT_FALSE(playerAnimator->GetBool("IsPunch"));
  EXPECT_FLOAT_EQ(movement->speed, 0.05f);  // not restored yet
  int left = gm->strongScoreCount;
  Ticks(1);
  EXPECT_EQ(gm->strongScoreCount, left);
  EXPECT_NEAR(movement->speed, 0.001f * left + 0.1f, 1e-6f);
  EXPECT_TRUE(w->gameObject().activeSelf());
}

TEST_F(WallTest, APunchedWallMovesAtItsOwnPaceAlongTheRun) {
  gm->strongScoreCount = 100;
  Wall* w = MakeWall("Wall", 50, 0.05f);
  Step(1);
  float x = w->transform().position().x;
  Step(6);
  EXPECT_FLOAT_EQ(w->transform().position().x, x);  // idle walls stand
  Touch(w);
  Step(6);  // five physics steps
  EXPECT_NEAR(w->transform().position().x, x + 0.25f, 1e-4f);
  EXPECT_NEAR(gm->camFollow->transform().position().x - player->transform().position().x, 0, 1e-4f);
}

// The camera follower keeps the boxer's pace wherever the boxer's speed is set,
// so the two stay side by side and the progress bar (their mean) reads the
// boxer's own distance. Left at the wall's speed it fell behind at every wall.
TEST_F(WallTest, TheCameraFollowerKeepsTheBoxersPaceThroughWallsAndPickups) {
  gm->strongScoreCount = 30;
  Wall* w = MakeWall("Wall", 3, 0.02f);
  Step(1);
  float bar = gm->toBossSli->value(), start = player->transform().position().x;
  Touch(w);
  EXPECT_FLOAT_EQ(followMovement->speed, 0.02f);
  Ticks(4);  // broken: the speed restore
  ASSERT_FALSE(w->gameObject().activeSelf());
  EXPECT_NEAR(movement->speed, 0.001f * 27 + 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(followMovement->speed, movement->speed);
  contacts->OnCollisionEnter(RunFixture::Touch(*Thing("Coin", "Coin", false)));
  EXPECT_NEAR(movement->speed, 0.001f * 37 + 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(followMovement->speed, movement->speed);
  Step(120);
  float run = player->transform().position().x - start;
  EXPECT_GT(run, 5);
  EXPECT_NEAR(gm->camFollow->transform().position().x, player->transform().position().x, 1e-3f);
  EXPECT_NEAR(gm->toBossSli->value() - bar, run, 1e-3f);
}

}  // namespace
}  // namespace boxer::test

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "level/game_manager.h"
#include "level/run_types.h"
#include "platform/camera/camera_types.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_types.h"
#include "player/camera_control.h"
#include "player/player_movement.h"
#include "player/player_types.h"
#include "player/test_player_controll.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

class SteeringTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterUiTypes(r);
    RegisterCameraTypes(r);
    RegisterPlayerTypes(r);
    RegisterRunTypes(r);
  }
  void SetUp() override {
    WorldTest::SetUp();
    player = GameObject::Create("Player");
    panel = GameObject::Create("Panel")->AddComponent<TestPlayerControll>();
    panel->player = Ref<GameObject>(player);
  }
  /// Puts the pointer at screen x (it takes effect at the next frame).
  void PointerAt(float x) {
    engine().System<InputSystem>().Queue({InputEvent::Kind::PointerMove, {x, 500}, {}});
    Step(1);
  }
  void BeginAt(float x) {
    PointerAt(x);
    panel->OnBeginDrag({});
  }
  void DragTo(float x) {
    PointerAt(x);
    panel->OnDrag({});
  }
  float Z() const { return player->transform().position().z; }

  GameObject* player = nullptr;
  TestPlayerControll* panel = nullptr;
};

TEST_F(SteeringTest, DragMovesByPointerTravelAtTheFixedRate) {
  BeginAt(500);
  DragTo(600);  // right on screen is -Z
  EXPECT_NEAR(Z(), -0.17f, 1e-5f);
  DragTo(400);
  EXPECT_NEAR(Z(), 0.17f, 1e-5f);
  // No maximum step: a long swipe moves in one go while it stays inside.
  DragTo(-600);
  EXPECT_NEAR(Z(), 1.87f, 1e-4f);
}

TEST_F(SteeringTest, StepsEndingOnOrPastABorderAreDroppedWhole) {
  struct Case {
    float startZ, pixels;  // pointer travel in pixels (negative is left, towards +Z)
    float expectedZ;
  };
  const float perPx = TestPlayerControll::kMetresPerPixel;
  const Case cases[] = {
      {2.0f, -100, 2.17f},                   // inside after the step
      {2.0f, (2.29f - 2.0f) / perPx, 2.0f},  // exactly on the left border: dropped
      {2.0f, -1000, 2.0f},                   // past it: dropped, not clamped
      {-4.0f, 100, -4.0f},                   // past the right border
      {-4.0f, 50, -4.085f},                  // short of it
      {3.0f, 500, 2.15f},                    // outside, but the step ends inside
      {-5.0f, -100, -5.0f},                  // outside, the step still ends outside
      {-5.0f, -600, -5.0f + 1.02f},          // outside, stepping back inside
  };
  for (const Case& c : cases) {
    player->transform().SetPosition({0, 0, c.startZ});
    BeginAt(540);
    DragTo(540 + c.pixels);
    EXPECT_NEAR(Z(), c.expectedZ, 1e-4f) << "from " << c.startZ << " by " << c.pixels << " px";
  }
}

TEST_F(SteeringTest, NotANumberStepIsDropped) {
  player->transform().SetPosition({0, 0, 0});
  BeginAt(540);
  PointerAt(std::numeric_limits<float>::quiet_NaN());
  panel->OnDrag({});
  EXPECT_FLOAT_EQ(Z(), 0);
}

TEST_F(SteeringTest, DragsStillSteerAtTimeScaleZeroWhileForwardMotionStops) {
  auto* move = player->AddComponent<PlayerMovement>();
  move->speed = 0.1f;
  Time::SetTimeScale(0);
  BeginAt(540);
  DragTo(640);
  Step(30);
  EXPECT_NEAR(Z(), -0.17f, 1e-5f);
  EXPECT_FLOAT_EQ(player->transform().position().x, 0);
  Time::SetTimeScale(1);
  Step(3);  // 3 frames of 1/60 s: two fixed steps of 0.02 s
  EXPECT_NEAR(player->transform().position().x, 0.2f, 1e-5f);
}

class MovementTest : public SteeringTest {
 protected:
  void SetUp() override {
    SteeringTest::SetUp();
    GameObject* level = GameObject::Create("Level");
    GameObject* barObject = GameObject::Create("ToBoss");
    bar = barObject->AddComponent<Slider>();
    bar->SetMaxValue(1000);
    gm = level->AddComponent<GameManager>();
    gm->toBossSli = Ref<Slider>(bar);
    follow = GameObject::Create("Follow");
  }
  GameManager* gm = nullptr;
  Slider* bar = nullptr;
  GameObject* follow = nullptr;
};

TEST_F(MovementTest, TwoInstancesAdvanceTheBarByTheMeanOfTheirSteps) {
  auto* a = player->AddComponent<PlayerMovement>();
  auto* b = follow->AddComponent<PlayerMovement>();
  a->speed = 0.2f;
  b->speed = 0.1f;
  Step(6);  // 0.1 s: five fixed steps
  EXPECT_NEAR(player->transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(follow->transform().position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(bar->value(), 0.75f, 1e-5f);
}

TEST_F(MovementTest, ZeroSpeedStandsStillAndNegativeSpeedWalksTheBarBack) {
  auto* a = player->AddComponent<PlayerMovement>();
  bar->SetValue(10);
  Step(6);
  EXPECT_FLOAT_EQ(player->transform().position().x, 0);
  EXPECT_FLOAT_EQ(bar->value(), 10);
  a->speed = -0.2f;
  Step(6);
  EXPECT_NEAR(player->transform().position().x, -1.0f, 1e-5f);
  EXPECT_NEAR(bar->value(), 9.5f, 1e-5f);
}

TEST_F(MovementTest, MovesAlongTheLocalAxisOfARotatedParent) {
  GameObject* parent = GameObject::Create("Turned");
  parent->transform().SetEulerAngles({0, 90, 0});
  player->transform().SetParent(&parent->transform(), false);
  player->AddComponent<PlayerMovement>()->speed = 0.1f;
  Step(6);
  EXPECT_NEAR(player->transform().localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(std::fabs(player->transform().position().z), 0.5f, 1e-4f);
  EXPECT_NEAR(player->transform().position().x, 0, 1e-4f);
}

// With the level's run camera the follower moves that virtual camera (the
// brain then gives its pose to the main camera), never the main camera itself.
TEST_F(MovementTest, CameraFollowerMovesTheRunCameraNotTheMainCamera) {
  gm->player = Ref<GameObject>(player);
  GameObject* camera = GameObject::Create("Camera");
  camera->transform().SetPosition({-6, 4, 1});
  camera->AddComponent<CameraControl>();
  GameObject* run = GameObject::Create("Run Camera");
  run->transform().SetPosition({-6, 4, 2});
  gm->cam = Ref<VirtualCamera>(run->AddComponent<VirtualCamera>());
  Step(1);
  player->transform().SetPosition({10, 1, -3});
  Step(1);
  EXPECT_EQ(run->transform().position(), Vector3(4, 5, 2));
  EXPECT_EQ(camera->transform().position(), Vector3(-6, 4, 1));
}

TEST_F(MovementTest, CameraFollowsRunAndHeightButNotSteering) {
  gm->player = Ref<GameObject>(player);
  GameObject* camera = GameObject::Create("Camera");
  camera->transform().SetPosition({-6, 4, 1});
  camera->AddComponent<CameraControl>();
  Step(1);  // first frame takes the offset
  player->transform().SetPosition({10, 1, -3});
  Step(1);
  EXPECT_EQ(camera->transform().position(), Vector3(4, 5, 1));
}

}  // namespace
}  // namespace boxer

#include "platform/physics/bullet_memory.h"

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/object_functions.h"

namespace boxer {
namespace {

class BulletMemoryTest : public test::PhysicsTest {};

// Bodies joining and leaving a world, falling onto a floor and touching it,
// take Bullet's memory from what the reserve set aside.
TEST_F(BulletMemoryTest, BodiesComingAndGoingInPlayTakeNoNewMemory) {
  GameObject* floor = Make("floor", {0, -0.5f, 0});
  AddBox(floor, {20, 1, 20});
  Step(1);
  BulletMemory::Reserve();
  const long before = BulletMemory::SystemBlocks();
  for (int round = 0; round < 3; ++round) {
    std::vector<GameObject*> balls;
    for (int i = 0; i < 6; ++i) {
      GameObject* g = Make("ball", {float(i) - 3, 1 + 0.3f * float(i), 0});
      AddSphere(g, 0.4f);
      AddBody(g);
      balls.push_back(g);
    }
    Step(60);  // they fall, land and roll: manifolds, pairs, islands
    EXPECT_LT(balls[0]->transform().position().y, 0.5f);
    for (GameObject* g : balls) Destroy(*g);
    Step(1);
  }
  EXPECT_EQ(BulletMemory::SystemBlocks(), before);
}

}  // namespace
}  // namespace boxer

/*
 * Turns scene and material data from the test data directory into live physics state and checks
 * the result: component fields, a bounce, a world per scene, ignored layer pairs and error text.
 * Scenes go in as text through LoadSceneText or by path through the engine's scene manager; both
 * return an empty string on success, so a failed assertion prints the load errors themselves.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/file_read.h"
#include "platform/core/scene.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace boxer::test {
namespace {

class PhysicsContentTest : public PhysicsTest {};

std::string ReadText(const std::string& path) {
  std::string text;
  ReadWholeFile(std::string(BOXER_TEST_DIR) + "/data/" + path, FileLimits::kContent, text);
  return text;
}

TEST_F(PhysicsContentTest, SceneFieldsAndMaterialsLoadAndBounce) {
  ASSERT_EQ(LoadSceneText(ReadText("scenes/drop.json")), "");
  GameObject* ball = Find("ball");
  Rigidbody* rb = ball->GetComponent<Rigidbody>();
  EXPECT_EQ(rb->mass, 2);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode::Continuous);
  ASSERT_NE(ball->GetComponent<SphereCollider>()->material, nullptr);
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->material->bounciness, 1);
  // Both fall 1.75 m; the bouncy one (bounce combine Maximum) comes back up, the other stays.
  float bouncyPeak = -1, dullPeak = -1;
  // These flags latch at the first height below 0.4. Without them the drop height would count as a
  // peak, passing the bouncy check and failing the dull one at once.
  bool bouncyLanded = false, dullLanded = false;
  for (int i = 0; i < 90; ++i) {
    Step(1);
    float by = ball->transform().position().y, dy = Find("dull")->transform().position().y;
    bouncyLanded = bouncyLanded || by < 0.4f;
    dullLanded = dullLanded || dy < 0.4f;
    if (bouncyLanded) bouncyPeak = std::max(bouncyPeak, by);
    if (dullLanded) dullPeak = std::max(dullPeak, dy);
  }
  EXPECT_GT(bouncyPeak, 1.2f);
  EXPECT_LT(dullPeak, 0.4f);
}

TEST_F(PhysicsContentTest, LoadingASceneStartsAFreshWorld) {
  ASSERT_EQ(LoadSceneText(ReadText("scenes/drop.json")), "");
  Step(5);
  PhysicsWorld* first = &engine().scenes().activeScene().Extension<PhysicsWorld>();
  EXPECT_EQ(first->bodyCount(), 2);
  EXPECT_EQ(first->stepCount(), 5u);
  ASSERT_EQ(engine().scenes().LoadScenePathNow("scenes/drop.json"), "");
  // FindExtension may give null, so that is checked before use. Zero steps and a ball exactly at
  // 2.0 show that nothing carried over from the five steps of the first world.
  PhysicsWorld* second = engine().scenes().activeScene().FindExtension<PhysicsWorld>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->bodyCount(), 2);
  EXPECT_EQ(second->stepCount(), 0u);
  EXPECT_EQ(Find("ball")->transform().position().y, 2.0f);
}

TEST_F(PhysicsContentTest, SettingsFileAndBadMaterialsAreReportedWithTheirPlace) {
  // No scene is loaded yet, so the ignored pair comes from the engine's own start-up. The pair 0
  // and 31 shows that layer 31 is not ignored by every layer.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(30, 31));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 31));
  std::string errors = LoadSceneText(
      R"({"objects": [{"id": "x", "name": "x", "components": [
            {"type": "BoxCollider", "material": {"asset": "materials/bad.json"}},
            {"type": "Rigidbody", "constraints": "FreezeSideways"}]}]})",
      "bad_scene.json");
  EXPECT_NE(errors.find("materials/bad.json"), std::string::npos) << errors;
  EXPECT_NE(errors.find("bounciness must be between 0 and 1"), std::string::npos) << errors;
  EXPECT_NE(errors.find("bad_scene.json:3:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("FreezeSideways"), std::string::npos) << errors;
}

}  // namespace
}  // namespace boxer::test

#include "fx/fx_explosion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fx_test_world.h"
#include "platform/camera/camera_system.h"
#include "platform/camera/impulse_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace boxer {
namespace {

class FXExplosionTest : public test::FxWorld {
 protected:
  // A weightless 1 kg ball of radius 0.5 at position.
  Rigidbody* Ball(const char* name, Vector3 position, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform().SetPosition(position);
    g->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = false;
    return rb;
  }
  FXExplosion* Bomb(Vector3 position) {
    GameObject* g = GameObject::Create("bomb");
    g->transform().SetPosition(position);
    return g->AddComponent<FXExplosion>();
  }
  // The velocity one 1/60 s step of an explosion force gives a 1 kg body.
  static Vector3 Push(float force, Vector3 center, float radius, float upward, Vector3 body) {
    Vector3 dir = (body - (center - Vector3::up() * upward)).Normalized();
    float falloff = 1 - (body - center).Magnitude() / radius;
    return dir * (force * falloff * kDt);
  }
  static void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
  }
};

TEST_F(FXExplosionTest, ReachesOnlyBodiesInsideTheRadiusWithForcesFromTheRange) {
  Rigidbody* near = Ball("near", {2, 0, 0});
  Rigidbody* far = Ball("far", {6, 0, 0});  // its surface is 5.5 from the centre
  FXExplosion* bomb = Bomb({0, 0, 0});
  Step(1);

  engine().random().Seed(99);
  RandomSource replay(99);
  const float force = replay.Range(500.0f, 1000.0f);
  bomb->Explode();
  Step(1);  // one physics step
  ExpectNear(near->velocity(), Push(force, {0, 0, 0}, 5, 1, {2, 0, 0}), 1e-3f);
  EXPECT_EQ(far->velocity(), Vector3::zero());
  // Only the body in range drew from the random source.
  EXPECT_EQ(engine().random().Value(), replay.Value());
}

TEST_F(FXExplosionTest, OffsetLayersAndOnePushPerCollider) {
  Rigidbody* twin = Ball("twin", {0, 0, 3});
  GameObject* extra = GameObject::Create("extra");
  extra->transform().SetParent(&twin->transform(), false);
  extra->AddComponent<SphereCollider>()->radius = 0.5f;  // part of twin's compound body
  Rigidbody* hidden = Ball("hidden", {0, 0, 1}, 5);
  FXExplosion* bomb = Bomb({0, 0, -10});
  bomb->offset = {0, 0, 10};  // local space: the centre is the world origin
  bomb->upward = 0;
  bomb->layerMask = ~(1 << 5);
  Step(1);

  engine().random().Seed(3);
  RandomSource replay(3);
  const float f1 = replay.Range(500.0f, 1000.0f), f2 = replay.Range(500.0f, 1000.0f);
  const float distance = twin->worldCenterOfMass().z;
  bomb->Explode();
  Step(1);
  // Two colliders in range: pushed twice, each with its own draw.
  float expected = (f1 + f2) * (1 - distance / 5) * kDt;  // along +z, 1 kg
  EXPECT_NEAR(twin->velocity().z, expected, 1e-2f);
  EXPECT_EQ(hidden->velocity(), Vector3::zero());
}

TEST_F(FXExplosionTest, ExplodesOnStartAndShakesTheCamera) {
  Rigidbody* ball = Ball("ball", {1, 0, 0});
  FXExplosion* bomb = Bomb({0, 0, 0});
  bomb->explodeOnStart = true;
  bomb->gameObject().AddComponent<ImpulseSource>();
  auto& cameras = engine().System<CameraSystem>();
  EXPECT_EQ(cameras.Shake(), Vector3::zero());
  Step(2);
  EXPECT_GT(ball->velocity().x, 0);
  EXPECT_NE(cameras.Shake(), Vector3::zero());

  // Nothing in range: only the shake.
  FXExplosion* empty = Bomb({100, 0, 0});
  empty->gameObject().AddComponent<ImpulseSource>();
  Step(60);
  ASSERT_EQ(cameras.Shake(), Vector3::zero());
  empty->Explode();
  EXPECT_NE(cameras.Shake(), Vector3::zero());
}

}  // namespace
}  // namespace boxer

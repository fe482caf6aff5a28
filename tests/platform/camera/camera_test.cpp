#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_settled_listener.h"
#include "platform/camera/camera_system.h"
#include "platform/camera/camera_types.h"
#include "platform/camera/impulse_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/screen.h"
#include "platform/math/mathf.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// Records where the main camera stood each time it is called after a settle.
class SeenPose : public Component, public CameraSettledListener {
 public:
  void OnEnable() override { Engine::Current().System<CameraSystem>().AddSettledListener(*this); }
  void OnDisable() override {
    Engine::Current().System<CameraSystem>().RemoveSettledListener(*this);
  }
  void OnCamerasSettled() override {
    ++calls;
    seen = Camera::main()->transform().position();
  }
  int calls = 0;
  Vector3 seen;
};

class CameraTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { RegisterCameraTypes(r); }
  void SetUp() override {
    WorldTest::SetUp();
    Screen::SetResolution(1080, 1920);
    GameObject* g = GameObject::Create("Main");
    g->SetTag("MainCamera");
    camera = g->AddComponent<Camera>();
    brain = g->AddComponent<CameraBrain>();
  }
  VirtualCamera* Vcam(const char* name, Vector3 at, float blend = 2) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    auto* v = g->AddComponent<VirtualCamera>();
    v->SetBlendTime(blend);
    return v;
  }
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraTest, ProjectionsOfTheViewCentreAndCorners) {
  camera->transform().SetPosition({3, 4, -10});
  camera->transform().SetEulerAngles({0, 90, 0});  // looking along +X
  Vector3 ahead{13, 4, -10};
  ExpectNear(camera->WorldToScreenPoint(ahead), {540, 960, 10});
  ExpectNear(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 10});
  EXPECT_EQ(Camera::main(), camera);
  // The lower left corner of the view at depth 10 projects to viewport (0, 0).
  Vector3 corner = camera->ViewportToWorldPoint({0, 0, 10});
  ExpectNear(camera->WorldToViewportPoint(corner), {0, 0, 10});
  // A 60 degree vertical view: the top edge at depth d is d * tan(30) above the centre.
  ExpectNear(camera->WorldToViewportPoint({13, 4 + 10 * std::tan(Mathf::PI / 6), -10}),
             {0.5f, 1, 10});
  Ray ray = camera->ScreenPointToRay({540, 960});
  ExpectNear(ray.direction, {1, 0, 0});
}

TEST_F(CameraTest, TheMostRecentlyActivatedLiveCameraWinsAndIsBlendedTo) {
  VirtualCamera* a = Vcam("A", {0, 0, 0});
  Step();
  ExpectNear(camera->transform().position(), {0, 0, 0});  // the first live one: a cut
  VirtualCamera* b = Vcam("B", {10, 0, 0});
  Step();
  EXPECT_EQ(brain->activeCamera(), b);
  StepSeconds(1 - 1.0f / 60);  // 1 s into a 2 s ease in-out: half way
  ExpectNear(camera->transform().position(), {5, 0, 0}, 1e-2f);
  StepSeconds(1.1f);
  ExpectNear(camera->transform().position(), {10, 0, 0});
  EXPECT_FALSE(brain->isBlending());

  // Reactivating A makes it the newest; its own blend time applies.
  a->SetBlendTime(0);
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  Step();
  ExpectNear(camera->transform().position(), {0, 0, 0});
  // Destroying the live camera hands over to the one left.
  b->SetBlendTime(0);
  DestroyImmediate(a->gameObject());
  Step();
  EXPECT_EQ(brain->activeCamera(), b);
  ExpectNear(camera->transform().position(), {10, 0, 0});
}

TEST_F(CameraTest, FollowTargetWithOffsetAndImpulseShakeThatSettles) {
  GameObject* target = GameObject::Create("Target");
  VirtualCamera* v = Vcam("V", {0, 0, 0});
  v->SetFollow(&target->transform());
  v->SetFollowOffset({0, 2, -5});
  target->transform().SetPosition({1, 0, 7});
  Step();
  ExpectNear(camera->transform().position(), {1, 2, 2});

  auto* source = target->AddComponent<ImpulseSource>();
  source->SetDuration(0.5f);
  source->GenerateImpulse(2);
  float moved = 0;
  for (int i = 0; i < 20; ++i) {
    Step();
    moved = std::max(moved, (camera->transform().position() - Vector3{1, 2, 2}).Magnitude());
  }
  EXPECT_GT(moved, 0.05f);
  EXPECT_LE(moved, source->amplitude() * 2 * 1.6f);
  StepSeconds(0.5f);
  ExpectNear(camera->transform().position(), {1, 2, 2});
}

// The brain is the one writer of the main camera's pose: a write to the main
// camera in the frame is replaced by the live camera's pose, and what is placed
// through the camera after the settle sees the pose that is drawn.
TEST_F(CameraTest, TheBrainWritesThePoseOnceAndListenersSeeItAfterTheSettle) {
  VirtualCamera* live = Vcam("Live", {1, 2, 3}, 0);
  auto* listener = GameObject::Create("Bar")->AddComponent<SeenPose>();
  Step(1);
  camera->transform().SetPosition({50, 50, 50});  // a stray writer
  live->transform().SetPosition({4, 5, 6});       // the way to move the view
  Step(1);
  ExpectNear(camera->transform().position(), {4, 5, 6});
  ExpectNear(listener->seen, {4, 5, 6});
  EXPECT_EQ(listener->calls, 2);
  listener->SetEnabled(false);
  Step(1);
  EXPECT_EQ(listener->calls, 2);
  // At time scale 0 the settle and its listeners still run.
  listener->SetEnabled(true);
  Time::SetTimeScale(0);
  live->transform().SetPosition({7, 8, 9});
  Step(1);
  ExpectNear(listener->seen, {7, 8, 9});
  EXPECT_EQ(listener->calls, 3);
}

}  // namespace
}  // namespace boxer

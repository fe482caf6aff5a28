// Steps a scene of 200 bodies (static boxes, dynamic boxes and balls, static
// triggers, a teleported sweeper) plus one 10-part ragdoll, and reports the
// cost of a fixed step and the heap allocations inside steady steps: ours
// (global operator new) and Bullet's (its aligned allocator hooks) apart.
#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/content/content_loader.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ragdoll_builder.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include "common/alloc_counter.h"

namespace {

std::atomic<long> gBulletAllocs{0};

void* BulletAlloc(size_t size) {
  if (boxer::bench::CountingAllocations()) gBulletAllocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void BulletFree(void* p) {
  std::free(p);
}

}  // namespace

namespace {

using namespace boxer;

// Counts contacts so the dispatch path runs every step.
class Counter : public Component {
 public:
  long hits = 0;
  void OnCollisionEnter(const Collision&) override { ++hits; }
  void OnCollisionExit(const Collision&) override { ++hits; }
  void OnTriggerEnter(Collider&) override { ++hits; }
  void OnTriggerExit(Collider&) override { ++hits; }
};

GameObject* Make(const char* name, Vector3 at) {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(at);
  return g;
}

}  // namespace

int main() {
  btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
  EngineConfig config;
  config.echoLog = false;
  Engine engine(config);
  RegisterContentTypes(engine.types());
  RegisterPhysicsTypes(engine.types());

  int statics = 0, dynamics = 0, triggers = 0;
  GameObject* floor = Make("floor", {0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
  ++statics;
  // Pillars and walls.
  for (int i = 0; i < 59; ++i) {
    GameObject* g = Make("wall", {float(i % 10) * 4 - 18, 0.75f, float(i / 10) * 5 - 12});
    g->AddComponent<BoxCollider>()->size = {1, 1.5f, 1};
    ++statics;
  }
  // Pickups along a lane, swept by a teleported body.
  for (int i = 0; i < 40; ++i) {
    GameObject* g = Make("pickup", {float(i) * 0.8f - 16, 0.5f, 18});
    g->AddComponent<SphereCollider>()->isTrigger = true;
    ++triggers;
  }
  // Falling boxes and balls in piles.
  for (int i = 0; i < 99; ++i) {
    GameObject* g =
        Make("crate", {float(i % 9) * 1.3f - 6, 1 + float(i / 9) * 1.1f, float(i % 4) * 1.2f});
    g->transform().SetRotation(Quaternion::Euler(float(i) * 13, float(i) * 7, 0));
    g->AddComponent<Rigidbody>()->mass = 1 + float(i % 3);
    if (i % 2)
      g->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
    else
      g->AddComponent<SphereCollider>()->radius = 0.4f;
    ++dynamics;
  }
  GameObject* sweeper = Make("sweeper", {-17, 0.5f, 18});
  Rigidbody* sweeperBody = sweeper->AddComponent<Rigidbody>();
  sweeperBody->useGravity = false;
  sweeperBody->constraints = RigidbodyConstraints::FreezeRotation;
  sweeper->AddComponent<SphereCollider>()->radius = 0.5f;
  auto* counter = sweeper->AddComponent<Counter>();
  ++dynamics;
  std::vector<GameObject*> ragdoll = test::BuildRagdoll({8, 4, 8});

  PhysicsWorld& world = engine.scenes().activeScene().Extension<PhysicsWorld>();
  const float dt = engine.time().fixedDeltaTime;
  auto sweep = [&](int step) {
    float x = -17 + float(step % 400) * 0.085f;
    sweeper->transform().SetPosition({x, 0.5f, 18});
  };
  // Warm up: the piles fall and the pools and lists reach their working size.
  int step = 0;
  for (; step < 400; ++step) {
    sweep(step);
    world.Step(dt);
  }
  const int measured = 1000;
  long ours = 0, bullets = 0;
  std::vector<double> times;
  times.reserve(measured);
  for (int i = 0; i < measured; ++i, ++step) {
    sweep(step);
    gBulletAllocs = 0;
    bench::StartCountingAllocations();
    auto t0 = std::chrono::steady_clock::now();
    world.Step(dt);
    auto t1 = std::chrono::steady_clock::now();
    ours += bench::StopCountingAllocations();
    bullets += gBulletAllocs;
    times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  std::printf("bodies_static=%d\n", statics);
  std::printf("bodies_dynamic=%d\n", dynamics);
  std::printf("bodies_trigger=%d\n", triggers);
  std::printf("ragdoll_parts=%zu\n", ragdoll.size());
  std::printf("physics_step_us=%.1f\n", sum / measured);
  std::printf("physics_step_median_us=%.1f\n", times[measured / 2]);
  std::printf("physics_step_p99_us=%.1f\n", times[measured * 99 / 100]);
  std::printf("allocs_per_step=%.3f\n", double(ours) / measured);
  std::printf("allocs_per_step_goal=0\n");
  std::printf("bullet_allocs_per_step=%.3f\n", double(bullets) / measured);
  std::printf("contact_events=%ld\n", counter->hits);
  return 0;
}

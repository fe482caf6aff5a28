// Steps a scene of 200 bodies (static boxes, dynamic boxes and balls, static
// triggers, a teleported sweeper) plus one 10-part ragdoll, and reports the
// cost of a fixed step while the piles fall and settle (the first 400 steps)
// and once they have settled (the next 1000) apart, and the heap allocations
// inside settled steps: all of them (the C allocator and operator new) and
// Bullet's among them (blocks its memory module took from the C allocator). Five rounds, each in a
// fresh world; each figure is the median of the rounds, min and max beside it.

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
#include "platform/physics/bullet_memory.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ragdoll_builder.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include "common/alloc_counter.h"
#include "common/print_figure.h"

namespace {}  // namespace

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

struct Round {
  std::vector<double> settling, settled;  // microseconds per step
  long allocations = 0, bullet = 0, contacts = 0;
  int statics = 0, dynamics = 0, triggers = 0, ragdollParts = 0;
};

Round RunRound() {
  Round r;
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
  auto timed = [&](int step) {
    sweep(step);
    auto t0 = std::chrono::steady_clock::now();
    world.Step(dt);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  };
  // The piles fall and settle; the pools and lists reach their working size.
  int step = 0;
  for (; step < 400; ++step) r.settling.push_back(timed(step));
  for (int i = 0; i < 1000; ++i, ++step) {
    long bulletBefore = BulletMemory::SystemBlocks();
    bench::StartCountingAllocations();
    r.settled.push_back(timed(step));
    r.allocations += bench::StopCountingAllocations();
    r.bullet += BulletMemory::SystemBlocks() - bulletBefore;
  }
  r.contacts = counter->hits;
  r.statics = statics, r.dynamics = dynamics, r.triggers = triggers;
  r.ragdollParts = static_cast<int>(ragdoll.size());
  return r;
}

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / double(v.size());
}

double Percentile99(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() * 99 / 100];
}

}  // namespace

int main() {
  constexpr int kRounds = 5;
  std::vector<double> settlingMean, settledMean, settledMedian, settledP99, allocs, bullets;
  Round last;
  for (int i = 0; i < kRounds; ++i) {
    last = RunRound();
    settlingMean.push_back(Mean(last.settling));
    settledMean.push_back(Mean(last.settled));
    settledMedian.push_back(bench::Median(last.settled));
    settledP99.push_back(Percentile99(last.settled));
    allocs.push_back(double(last.allocations) / double(last.settled.size()));
    bullets.push_back(double(last.bullet) / double(last.settled.size()));
  }
  std::printf("bodies_static=%d\n", last.statics);
  std::printf("bodies_dynamic=%d\n", last.dynamics);
  std::printf("bodies_trigger=%d\n", last.triggers);
  std::printf("ragdoll_parts=%d\n", last.ragdollParts);
  bench::PrintRuns("physics_settling_step_us", settlingMean);
  bench::PrintRuns("physics_step_us", settledMean);
  bench::PrintRuns("physics_step_median_us", settledMedian);
  bench::PrintRuns("physics_step_p99_us", settledP99);
  bench::PrintRuns("allocs_per_step", allocs, "0");
  bench::PrintRuns("bullet_allocs_per_step", bullets);
  std::printf("contact_events=%ld\n", last.contacts);
  return 0;
}

// Twenty looping particle systems, each held at 500 live particles (500 per
// second, 1 s lifetimes, colour and size over lifetime, gravity, half of them
// in world space on a moving parent), stepped through whole engine frames.
// Reports the simulation's cost per frame, the whole frame's cost, and the
// heap allocations of a steady frame (goal: zero).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_simulation.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_types.h"

#include "common/alloc_counter.h"

int main() {
  using namespace boxer;
  using Clock = std::chrono::steady_clock;
  constexpr int kSystems = 20;
  constexpr int kParticles = 500;
  constexpr int kFrames = 600;
  constexpr float kDt = 1.0f / 60.0f;

  EngineConfig config;
  config.echoLog = false;
  Engine engine(config);
  RegisterContentTypes(engine.types());
  RegisterRenderTypes(engine.types());

  GameObject* carrier = GameObject::Create("carrier");
  const ParticleShape shapes[] = {ParticleShape::Point, ParticleShape::Sphere, ParticleShape::Cone,
                                  ParticleShape::Box};
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < kSystems; ++i) {
    GameObject* g = GameObject::Create("fx");
    g->transform().SetParent(&carrier->transform());
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->maxParticles = kParticles;
    ps->rateOverTime = static_cast<float>(kParticles);
    ps->startLifetime = {1, 1};
    ps->startSpeed = {1, 4};
    ps->startSize = {0.1f, 0.3f};
    ps->startColorMax = Color(1, 0.5f, 0, 1);
    ps->gravityModifier = 0.5f;
    ps->shape = shapes[i % 4];
    ps->simulationSpace = i % 2 ? SimulationSpace::World : SimulationSpace::Local;
    ps->bursts = {ParticleBurst{0.5f, 50, 2, 0.25f}};
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = AnimationCurve::EaseInOut(0, 1, 1, 0);
    g->SetActive(true);
    systems.push_back(ps);
  }
  ParticleSimulation& sim = engine.System<ParticleSimulation>();

  // Warm up past the first cycle so every pool is full and every burst has fired once.
  for (int f = 0; f < 360; ++f) engine.Frame(kDt);

  double frameNs = 0, simNs = 0;
  long live = 0, allocs = 0;
  for (int f = 0; f < kFrames; ++f) {
    carrier->transform().SetPosition({0.01f * static_cast<float>(f), 0, 0});
    bench::StartCountingAllocations();
    auto t0 = Clock::now();
    engine.Frame(kDt);
    auto t1 = Clock::now();
    sim.OnLateUpdate();  // the simulation alone, once more on the same frame time
    auto t2 = Clock::now();
    allocs += bench::StopCountingAllocations();
    frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    simNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    for (ParticleSystem* ps : systems) live += ps->particleCount();
  }

  std::printf("particle_systems=%d\n", kSystems);
  std::printf("particles_live_avg=%.0f\n", static_cast<double>(live) / kFrames);
  std::printf("particles_sim_frame_ns=%.0f\n", simNs / kFrames);
  std::printf("particles_sim_per_particle_ns=%.2f\n",
              simNs / kFrames / (static_cast<double>(live) / kFrames));
  std::printf("engine_frame_ns=%.0f\n", frameNs / kFrames);
  std::printf("particles_allocations_per_frame=%.3f\n", static_cast<double>(allocs) / kFrames);
  std::printf("particles_allocations_per_frame_goal=0\n");
  return 0;
}

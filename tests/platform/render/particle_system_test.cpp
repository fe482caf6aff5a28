/*
 * Runs particle systems in frames of 1/60 s and compares particle counts, ages, positions and
 * over-lifetime values with numbers worked out by hand. The Burst helper builds a system that
 * starts playing as soon as it is activated; a test then changes its fields, steps and reads the
 * particles back. Tests that need a different start stop the system, adjust it and call Play. The
 * last test loads its system from JSON and also checks that disabling it takes it out of the
 * simulation.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/render/particle_simulation.h"
#include "platform/render/render_types.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

class ParticleSystemTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { RegisterRenderTypes(r); }

  // A one-shot burst of count particles living lifetime seconds, no rate emission.
  ParticleSystem* Burst(int count, float lifetime, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create("burst");
    if (parent) g->transform().SetParent(&parent->transform());
    // The object stays inactive while the fields are set, because activation starts playback.
    // Otherwise the system could begin with default settings and without its burst.
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 1;
    ps->rateOverTime = 0;
    // Equal ends of the range give every particle the same lifetime, which makes the time of death
    // predictable.
    ps->startLifetime = {lifetime, lifetime};
    ps->bursts = {ParticleBurst{0, count, 1, 0}};
    g->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeOnScaledTimeAndFreezesAtTimeScaleZero) {
  ParticleSystem* ps = Burst(50, 1);
  EXPECT_TRUE(ps->isPlaying());
  Step(1);
  EXPECT_EQ(ps->particleCount(), 50);
  Vector3 before = ps->particles()[7].position;

  Time::SetTimeScale(0);
  Step(120);
  EXPECT_EQ(ps->particleCount(), 50);
  EXPECT_EQ(ps->particles()[7].position, before);
  // The age is still that of the single frame before the pause; 120 frames at scale zero added
  // nothing.
  EXPECT_FLOAT_EQ(ps->particles()[7].age, 1.0f / 60.0f);

  Time::SetTimeScale(1);
  Step(58);  // 59 frames of game time
  EXPECT_EQ(ps->particleCount(), 50);
  EXPECT_TRUE(ps->isPlaying());
  Step(1);  // one second of game time since the burst
  // The 60th frame brings the age to 1, so a particle dies on reaching its lifetime. The
  // one-second duration ends too, and without looping the system is finished.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsLiveParticlesFinish) {
  // A burst of zero particles leaves the rate set below as the only source of births.
  ParticleSystem* ps = Burst(0, 1);
  ps->looping = true;
  ps->rateOverTime = 120;
  Step(30);
  const int live = ps->particleCount();
  // 120 births a second over 30 frames make 60; one more or less is allowed for rounding of
  // fractional births.
  EXPECT_NEAR(live, 60, 1);

  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  Step(40);  // the oldest have lived 1.17 s
  EXPECT_GT(ps->particleCount(), 0);
  // After 70 frames in all, particles from about the first 10 frames have passed 1 s, so roughly
  // 20 of the 60 are gone.
  EXPECT_LT(ps->particleCount(), live);  // only deaths, no births
  Step(20);  // the youngest was born in the frame before Stop: 1 s later it is gone
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionSwitchDelayAndCapacity) {
  ParticleSystem* ps = Burst(0, 10);
  ps->looping = true;
  ps->maxParticles = 40;
  ps->rateOverTime = 60;
  // Burst has already started the system, so it is stopped before the delay is set. Play then
  // starts it afresh, with the delay ahead of it.
  ps->Stop(true, true);
  ps->startDelay = 0.5f;
  ps->Play();
  Step(30);  // inside the start delay
  EXPECT_EQ(ps->particleCount(), 0);
  ps->emissionEnabled = false;
  Step(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  ps->emissionEnabled = true;
  Step(30);
  // Only these 30 frames count: 60 a second for half a second is 30. The time with emission
  // switched off must not be made up later.
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  // Another 60 births would bring the total to about 90, and with a lifetime of 10 s none has
  // died, so the cap alone explains the 40.
  Step(60);
  EXPECT_EQ(ps->particleCount(), 40);  // births beyond the cap are dropped
}

TEST_F(ParticleSystemTest, LoopingBurstRepeatsEveryCycle) {
  ParticleSystem* ps = Burst(5, 10);
  ps->looping = true;
  ps->duration = 0.5f;
  Step(1);
  // The 10 s lifetime outlasts the test, so counts only add up: 5 for each cycle starting at 0,
  // 0.5 and 1 s, read after frames 1, 31 and 61.
  EXPECT_EQ(ps->particleCount(), 5);
  Step(30);  // the second cycle starts at 0.5 s
  EXPECT_EQ(ps->particleCount(), 10);
  Step(30);
  EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleSystemTest, PlayWithChildrenAndSimulationSpace) {
  GameObject* root = GameObject::Create("root");
  ParticleSystem* world = Burst(10, 5, root);
  ParticleSystem* local = Burst(10, 5, root);
  for (ParticleSystem* ps : {world, local}) {
    // Both children have been playing since Burst activated them; they are stopped so that the
    // root's Play call is what starts them.
    ps->Stop(false, true);
    ps->playOnAwake = false;
    // With no speed and a point shape, particles stay exactly where they are emitted, which allows
    // exact comparison.
    ps->startSpeed = {0, 0};
    ps->shape = ParticleShape::Point;
  }
  world->simulationSpace = SimulationSpace::World;
  auto* rootPs = root->AddComponent<ParticleSystem>();
  rootPs->rateOverTime = 0;
  rootPs->Stop(false);

  // The root moves before Play, so the particles are born at x = 3; the later move to 10 then
  // separates the two spaces.
  root->transform().SetPosition({3, 0, 0});
  rootPs->Play();  // with children
  EXPECT_TRUE(world->isPlaying());
  EXPECT_TRUE(local->isPlaying());
  Step(1);
  root->transform().SetPosition({10, 0, 0});
  Step(1);
  // World particles stay where they were born; local ones ride with the system.
  EXPECT_EQ(world->particles()[0].position, Vector3(3, 0, 0));
  // Local positions are relative to the system, so they stay zero while the root is at x = 10.
  EXPECT_EQ(local->particles()[0].position, Vector3(0, 0, 0));
}

TEST_F(ParticleSystemTest, GravityAndOverLifetimeModules) {
  ParticleSystem* ps = Burst(1, 2);
  ps->startSpeed = {0, 0};
  ps->shape = ParticleShape::Point;
  ps->gravityModifier = 1;
  // Both ends of the colour range are equal, so the start colour is not random.
  ps->startColor = ps->startColorMax = Color(1, 0.5f, 0, 1);
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
  ps->sizeOverLifetimeEnabled = true;
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
  Step(60);  // 1 s: half the lifetime
  const Particle& p = ps->particles()[0];
  // After one second at modifier 1, the velocity equals the gravity constant itself, sign
  // included.
  EXPECT_NEAR(p.velocity.y, ParticleSystem::kGravity, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  // The over-lifetime colour multiplies the start colour: green stays 0.5 * 1, while alpha has
  // faded to half.
  EXPECT_FLOAT_EQ(p.color.g, 0.5f * 1);
  // The curve runs over the fraction of life, not seconds: at 1 s of 2 it is read at 0.5, halfway
  // from 1 to 3.
  EXPECT_NEAR(p.size, 2, 1e-3f);
}

TEST_F(ParticleSystemTest, LoadsFromContentAndLeavesTheModuleWhenDisabled) {
  ASSERT_EQ(LoadSceneText(R"({"objects": [{"id": "fx", "name": "fx", "components": [
    {"type": "ParticleSystem", "looping": false, "duration": 1, "rateOverTime": 0,
     "startLifetime": [2, 2], "startSpeed": [0, 0], "shape": "Sphere", "shapeRadius": 0.5,
     "bursts": [{"time": 0.1, "count": 12}],
     "sizeOverLifetimeEnabled": true,
     "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}}]}]})"),
            "");
  auto* ps = Find("fx")->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->shape, ParticleShape::Sphere);
  Step(5);
  EXPECT_EQ(ps->particleCount(), 0);  // the burst is at 0.1 s
  // Five frames are about 0.083 s and seven about 0.117 s, so the two checks lie on either side of
  // the burst time.
  Step(2);
  EXPECT_EQ(ps->particleCount(), 12);
  // Start speed is zero, so particles remain inside the 0.5 emission sphere; the small margin is
  // for rounding.
  for (const Particle& p : ps->particles()) EXPECT_LE(p.position.Magnitude(), 0.5f + 1e-3f);

  auto& sim = engine().System<ParticleSimulation>();
  // This counts systems, not particles: it is 1 while 12 particles are alive.
  EXPECT_EQ(sim.count(), 1);
  Find("fx")->SetActive(false);
  // Deactivation takes effect without a step: the system leaves the simulation and its live
  // particles are dropped.
  EXPECT_EQ(sim.count(), 0);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace boxer

/*
 * Runs particle emitters on the CPU. Enabling a system joins it to the simulation module and the
 * render registry, and may start it playing. Each step first turns elapsed time into births, by
 * rate and by bursts, then ages, moves and tints the live particles and removes the expired ones.
 * Births go through Spawn, which fills only storage reserved earlier, so Reserve has to run before
 * it. The playing and emitting flags are separate: a one-shot ends its emission first and stops
 * playing when its last particle is gone.
 */
#include "platform/render/particle_system.h"

#include "platform/content/reflect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/render/particle_simulation.h"
#include "platform/render/render_registry.h"

namespace boxer {

namespace {

// A particle whose age is within this of its lifetime is gone, and a cycle
// this close to its end is over: frame times summed in floats land a few ulps
// short of round numbers.
constexpr float kAgeSlack = 1e-4f;
// Keeps a looping zero-length cycle from spinning forever.
constexpr float kMinDuration = 1e-3f;

// Visits g before its descendants, and goes on through objects that have no particle system, so a
// system deeper in the tree is still reached.
template <class F>
void ForTree(GameObject& g, F&& f) {
  if (auto* ps = g.GetComponent<ParticleSystem>()) f(*ps);
  for (Transform* c : g.transform().children()) ForTree(c->gameObject(), f);
}

// A point too close to the centre gives no reliable direction and would divide by almost zero, so
// forward stands in for it.
Vector3 RandomDirection(RandomSource& random) {
  Vector3 v = random.InsideUnitSphere();
  float m = v.Magnitude();
  return m > 1e-4f ? v / m : Vector3::forward();
}

}  // namespace

// Seeding happens here and not in Play, so a second Play continues the random sequence instead of
// repeating it.
void ParticleSystem::Awake() {
  uint64_t seed = randomSeed != 0 ? static_cast<uint64_t>(randomSeed)
                                  : Engine::Current().System<ParticleSimulation>().NextSeed();
  random_.Seed(seed);
}

void ParticleSystem::OnEnable() {
  Engine::Current().System<ParticleSimulation>().Add(*this);
  RenderRegistry::Current().Add(*this, RenderRegistry::Kind::Particles, drawIndex_);
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // Looked up as a pointer because the module may be absent at this point; then there is no list
  // to leave.
  if (auto* sim = Engine::Current().FindSystem<ParticleSimulation>()) sim->Remove(*this);
  // The index starts at -1, so a system that holds no place in the registry is skipped.
  if (drawIndex_ >= 0) RenderRegistry::Current().Remove(drawIndex_);
  // A hidden system has nothing to finish: the next activation starts afresh.
  StopSelf(true);
}

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) return PlaySelf();
  ForTree(gameObject(), [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  if (!withChildren) return StopSelf(clear);
  ForTree(gameObject(), [clear](ParticleSystem& ps) { ps.StopSelf(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) return particles_.clear();
  ForTree(gameObject(), [](ParticleSystem& ps) { ps.particles_.clear(); });
}

// A one-shot still waiting for its last particles counts as playing, so Play does nothing until
// they are gone. After a Stop it restarts at once and keeps the particles still alive.
void ParticleSystem::PlaySelf() {
  if (playing_) return;
  Reserve();
  playing_ = true;
  emitting_ = true;
  // Negative time is the start delay: a delay of 2 starts the clock at -2 and emission begins at
  // 0. A negative delay counts as none.
  time_ = -std::max(0.0f, startDelay);
  rateCarry_ = 0;
  burstFired_.assign(bursts.size(), 0);
}

// Without clear the particles stay in the pool, and Simulate goes on ageing them although nothing
// is emitted.
void ParticleSystem::StopSelf(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Preallocate() {
  Reserve();
  burstFired_.reserve(bursts.size());
}

// Only ever grows the pool. When maxParticles is lowered, Spawn applies the smaller limit.
void ParticleSystem::Reserve() {
  size_t cap = static_cast<size_t>(std::max(0, maxParticles));
  if (particles_.capacity() < cap) particles_.reserve(cap);
}

// Reserves first because Spawn stops at the pool's capacity; a system that has never played could
// otherwise have no room at all.
void ParticleSystem::Emit(int count) {
  Reserve();
  Spawn(count);
}

// Emission runs before the particle loop, so a newborn is aged and moved by the full dt in the
// step that creates it.
void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;  // a paused game freezes particles where they are
  if (emitting_) RunEmission(dt);

  Vector3 gravity{0, kGravity * gravityModifier * dt, 0};
  // Velocities are kept in the simulation space, so for a local system the world's downward pull
  // has to be turned into local axes.
  if (simulationSpace == SimulationSpace::Local && gravityModifier != 0)
    gravity = transform().InverseTransformDirection(gravity);
  BakeLifetimeTables();
  const bool colorOver = colorOverLifetimeEnabled, sizeOver = sizeOverLifetimeEnabled;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime - kAgeSlack) {
      // The last particle fills the gap, which makes removal cheap but does not keep the order.
      // The index stays put so that the moved particle is also advanced this step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity;
    p.position += p.velocity * dt;
    // Lifetime modules read the tables baked this frame, between their two nearest steps.
    float at = Mathf::Clamp01(p.age / p.lifetime) * kTableSteps;
    // With a lifetime of 4 and an age of 1.05, at is 8.4, so steps 8 and 9 are blended by 0.4. The
    // limit keeps k + 1 inside the table if at rounds up to 32.
    int k = std::min(static_cast<int>(at), kTableSteps - 1);
    float f = at - static_cast<float>(k);
    p.color = colorOver ? p.startColor * Color::LerpUnclamped(colorTable_[k], colorTable_[k + 1], f)
                        : p.startColor;
    p.size = sizeOver ? p.startSize * Mathf::LerpUnclamped(sizeTable_[k], sizeTable_[k + 1], f)
                      : p.startSize;
    ++i;
  }
  // A finished one-shot stops playing once its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Both ends are sampled, so t runs from 0 to 1 inclusive. A disabled module's table is left stale,
// which is harmless because Simulate reads it only under the same flag.
void ParticleSystem::BakeLifetimeTables() {
  for (int k = 0; k <= kTableSteps; ++k) {
    float t = static_cast<float>(k) / kTableSteps;
    if (colorOverLifetimeEnabled) colorTable_[k] = colorOverLifetime.Evaluate(t);
    if (sizeOverLifetimeEnabled) sizeTable_[k] = sizeOverLifetime.Evaluate(t);
  }
}

// Splits dt at the end of the start delay and at each cycle end, so a long frame can cover several
// cycles. With a duration of 5, a time of 4.9 and a dt of 0.3, it emits for 0.1, wraps, then emits
// for 0.2.
void ParticleSystem::RunEmission(float dt) {
  const float cycle = std::max(duration, kMinDuration);
  float remaining = dt;
  while (remaining > 0) {
    if (time_ < 0) {  // start delay
      float d = std::min(remaining, -time_);
      time_ += d;
      remaining -= d;
      continue;
    }
    // Catches bursts due at the very start of the slice, such as one at time 0, before the rate's
    // particles take up room in the pool.
    FireBursts(time_);
    float step = std::min(remaining, cycle - time_);
    // Keeps the fraction between frames: at 10 per second and 0.016 s steps, each adds 0.16, so
    // the seventh reaches 1.12, one particle is born and 0.12 carries over.
    rateCarry_ += rateOverTime * step;
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    // The carry was already reduced above, so time spent with emission off leaves no backlog to
    // burst out later.
    if (emissionEnabled) Spawn(n);
    time_ += step;
    remaining -= step;
    // Fires what came due during the slice; this must happen before the wrap below resets the
    // counts.
    FireBursts(time_);
    if (time_ >= cycle - kAgeSlack) {
      if (!looping) {
        emitting_ = false;
        time_ = cycle;
        return;
      }
      // The slack can end a cycle slightly early, and a negative remainder would be mistaken for a
      // start delay.
      time_ = std::max(0.0f, time_ - cycle);
      std::fill(burstFired_.begin(), burstFired_.end(), 0);
    }
  }
}

// Fires each repeat whose time has been reached, counting it so that it fires once per cycle. A
// burst at 1 with 3 cycles and an interval of 0.5 is due at 1, 1.5 and 2, so upTo = 1.6 brings the
// count to two. Repeats are counted even with emission off, so they do not fire late.
void ParticleSystem::FireBursts(float upTo) {
  // The burst list may have been edited since Play; new entries start unfired.
  if (burstFired_.size() != bursts.size()) burstFired_.resize(bursts.size(), 0);
  for (size_t b = 0; b < bursts.size(); ++b) {
    const ParticleBurst& burst = bursts[b];
    int cycles = std::max(1, burst.cycles);
    while (burstFired_[b] < cycles &&
           burst.time + static_cast<float>(burstFired_[b]) * burst.interval <= upTo) {
      ++burstFired_[b];
      if (emissionEnabled) Spawn(burst.count);
    }
  }
}

// Limiting births to the reserved capacity means push_back never reallocates. Births over the
// limit are dropped, not queued.
void ParticleSystem::Spawn(int count) {
  const size_t cap =
      std::min(particles_.capacity(), static_cast<size_t>(std::max(0, maxParticles)));
  const bool world = simulationSpace == SimulationSpace::World;
  const Transform& t = transform();
  for (int k = 0; k < count && particles_.size() < cap; ++k) {
    Vector3 pos, dir;
    switch (shape) {
      case ParticleShape::Point:
        dir = RandomDirection(random_);
        break;
      case ParticleShape::Sphere:
        pos = random_.InsideUnitSphere() * shapeRadius;
        // Near the centre there is no clear outward direction, so a random one is drawn.
        dir = pos.SqrMagnitude() > 1e-8f ? pos.Normalized() : RandomDirection(random_);
        break;
      case ParticleShape::Cone: {
        // A uniform point of the unit disc; the spread grows towards the rim.
        float a = random_.Range(0.0f, 2 * Mathf::PI);
        // The square root spreads points evenly by area: a draw of 0.25 gives r = 0.5, the circle
        // that holds a quarter of the disc.
        float r = std::sqrt(random_.Value());
        float ux = r * std::cos(a), uy = r * std::sin(a);
        pos = {ux * shapeRadius, uy * shapeRadius, 0};
        float s = std::sin(shapeAngle * Mathf::Deg2Rad), c = std::cos(shapeAngle * Mathf::Deg2Rad);
        // At the rim the tilt is the full shapeAngle, at the centre zero. With 25 degrees, a point
        // halfway out tilts by about 13.
        dir = Vector3{ux * s, uy * s, c}.Normalized();
        break;
      }
      case ParticleShape::Box:
        pos = {random_.Range(-0.5f, 0.5f) * shapeBoxSize.x,
               random_.Range(-0.5f, 0.5f) * shapeBoxSize.y,
               random_.Range(-0.5f, 0.5f) * shapeBoxSize.z};
        dir = Vector3::forward();
        break;
    }
    Particle p;
    float speed = random_.Range(startSpeed.x, startSpeed.y);
    p.position = world ? t.TransformPoint(pos) : pos;
    p.velocity = (world ? t.TransformDirection(dir) : dir) * speed;
    p.startColor = Color::LerpUnclamped(startColor, startColorMax, random_.Value());
    p.color = p.startColor;
    p.startSize = random_.Range(startSize.x, startSize.y);
    p.size = p.startSize;
    // The lower limit keeps the age / lifetime division in Simulate away from zero.
    p.lifetime = std::max(1e-3f, random_.Range(startLifetime.x, startLifetime.y));
    p.age = 0;
    particles_.push_back(p);
  }
}

// The Between rules apply to values read from content. Code can set the fields directly, which is
// why Reserve and Spawn also treat a negative maxParticles as 0.
void ParticleSystem::Register(TypeRegistry& r) {
  RegisterEnum<SimulationSpace>(r, "SimulationSpace", {{"Local", 0}, {"World", 1}});
  RegisterEnum<ParticleShape>(r, "ParticleShape",
                              {{"Point", 0}, {"Sphere", 1}, {"Cone", 2}, {"Box", 3}});
  RegisterRecord<ParticleBurst>(r, "ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count, Between<int>(0, ParticleSystem::kMaxParticlesLimit))
      .Field("cycles", &ParticleBurst::cycles)
      .Field("interval", &ParticleBurst::interval);
  using PS = ParticleSystem;
  RegisterComponent<PS>(r, "ParticleSystem")
      .Field("duration", &PS::duration)
      .Field("looping", &PS::looping)
      .Field("playOnAwake", &PS::playOnAwake)
      .Field("startDelay", &PS::startDelay)
      .Field("startLifetime", &PS::startLifetime)
      .Field("startSpeed", &PS::startSpeed)
      .Field("startSize", &PS::startSize)
      .Field("startColor", &PS::startColor)
      .Field("startColorMax", &PS::startColorMax)
      .Field("gravityModifier", &PS::gravityModifier)
      .Field("simulationSpace", &PS::simulationSpace)
      // The pool is reserved whole when the system is made.
      .Field("maxParticles", &PS::maxParticles, Between<int>(0, ParticleSystem::kMaxParticlesLimit))
      .Field("randomSeed", &PS::randomSeed)
      .Field("emissionEnabled", &PS::emissionEnabled)
      .Field("rateOverTime", &PS::rateOverTime)
      .Field("bursts", &PS::bursts)
      .Field("shape", &PS::shape)
      .Field("shapeRadius", &PS::shapeRadius)
      .Field("shapeAngle", &PS::shapeAngle)
      .Field("shapeBoxSize", &PS::shapeBoxSize)
      .Field("colorOverLifetimeEnabled", &PS::colorOverLifetimeEnabled)
      .Field("colorOverLifetime", &PS::colorOverLifetime)
      .Field("sizeOverLifetimeEnabled", &PS::sizeOverLifetimeEnabled)
      .Field("sizeOverLifetime", &PS::sizeOverLifetime)
      .Method("Play", static_cast<void (PS::*)(bool)>(&PS::Play))
      .Method("Stop", static_cast<void (PS::*)(bool, bool)>(&PS::Stop))
      .Method("Clear", &PS::Clear)
      .Method("Emit", &PS::Emit);
}

}  // namespace boxer

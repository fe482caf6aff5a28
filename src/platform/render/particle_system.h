#pragma once
/// A particle emitter simulated on the CPU in scaled time; the renderer draws
/// its particles. Emission runs in cycles of `duration` seconds (repeated when
/// looping) after `startDelay`, at `rateOverTime` plus timed bursts, from a
/// shape. Live particles sit in one pooled array of `maxParticles` reserved
/// when the system first plays, so a running system allocates nothing.
#include <array>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/random_source.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/animation_curve.h"
#include "platform/render/gradient.h"
#include "platform/render/particle.h"

namespace boxer {

class TypeRegistry;

/// Where a system's particles live: moving with the system, or left behind in the world.
enum class SimulationSpace { Local = 0, World = 1 };

/// Where particles are born and which way they start moving (in the system's local space).
enum class ParticleShape {
  Point = 0,   // at the origin, in every direction
  Sphere = 1,  // inside a sphere of shapeRadius, outwards
  Cone = 2,    // on a disc of shapeRadius facing +z, spreading up to shapeAngle degrees
  Box = 3,     // inside a box of shapeBoxSize, along +z
};

class ParticleSystem : public Component {
 public:
  static void Register(TypeRegistry& r);

  // Main settings.
  /// Seconds of one emission cycle.
  float duration = 5;
  bool looping = true;
  /// Play when the object becomes active (every activation).
  bool playOnAwake = true;
  /// Seconds between Play and the first emission.
  float startDelay = 0;
  /// Ranges (min, max) drawn once per particle: seconds, units per second, units.
  Vector2 startLifetime{5, 5};
  Vector2 startSpeed{5, 5};
  Vector2 startSize{1, 1};
  /// Each particle's colour is a random blend between these two.
  Color startColor = Color::white();
  Color startColorMax = Color::white();
  /// Multiplies the world's gravity (0, -9.81, 0).
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  /// Births beyond this many live particles are dropped.
  int maxParticles = 1000;
  /// The most content may ask for: the pool is reserved whole.
  static constexpr int kMaxParticlesLimit = 100000;
  /// Seed of this system's own random draws; 0 takes the next seed of the engine's sequence.
  int randomSeed = 0;

  // Emission.
  /// While false the cycle runs on but nothing is born (the emission module switch).
  bool emissionEnabled = true;
  /// Particles per second.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;

  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;  // degrees
  Vector3 shapeBoxSize{1, 1, 1};

  // Over lifetime: factors over the normalised age 0..1.
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  bool sizeOverLifetimeEnabled = false;
  AnimationCurve sizeOverLifetime;

  /// Starts emitting from the beginning of a cycle (after startDelay); does
  /// nothing to a system already playing. withChildren: every particle system
  /// on the descendants too.
  void Play(bool withChildren = true);
  /// Stops emitting; live particles live out their time. clear drops them at once.
  void Stop(bool withChildren = true, bool clear = false);
  /// Drops every live particle.
  void Clear(bool withChildren = true);
  /// Emits count particles now, whether playing or not.
  void Emit(int count);

  /// Played and not stopped; a finished one-shot reads false once its last particle died.
  bool isPlaying() const { return playing_; }
  /// Still inside its emission cycles.
  bool isEmitting() const { return emitting_; }
  /// Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// The live particles, valid until the next simulation step.
  std::span<const Particle> particles() const { return particles_; }
  /// Seconds into the current cycle (negative while in the start delay).
  float time() const { return time_; }

  /// Advances the simulation by dt seconds of game time (the module calls it
  /// once per frame for every enabled system).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The particle buffer and the burst counts, sized ahead for a pooled copy.
  void Preallocate() override;

  static constexpr float kGravity = -9.81f;

 private:
  void PlaySelf();
  void StopSelf(bool clear);
  void RunEmission(float dt);
  void FireBursts(float upTo);
  void Spawn(int count);
  void Reserve();

  void BakeLifetimeTables();

  // Lifetime modules sampled once per step, so particles read a table instead
  // of searching keys; 33 samples keep piecewise-linear inputs exact.
  static constexpr int kTableSteps = 32;
  std::array<Color, kTableSteps + 1> colorTable_;
  std::array<float, kTableSteps + 1> sizeTable_;
  std::vector<Particle> particles_;
  std::vector<int> burstFired_;  // cycles of each burst fired in this emission cycle
  RandomSource random_;
  float time_ = 0;
  float rateCarry_ = 0;  // fractional particles owed by the rate
  bool playing_ = false;
  bool emitting_ = false;
  friend class ParticleSimulation;
  int moduleIndex_ = -1;
  int drawIndex_ = -1;  // place in the render registry
};

}  // namespace boxer

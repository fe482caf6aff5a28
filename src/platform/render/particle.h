#pragma once
/// The per-particle state a particle system simulates and the renderer draws,
/// and the burst record of its emission.
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace boxer {

struct Particle {
  /// In the system's local space or in world space, per its simulation space.
  Vector3 position;
  Vector3 velocity;  // units per second, in the same space
  Color startColor;
  Color color;  // startColor times colour over lifetime
  float startSize = 1;
  float size = 1;      // startSize times size over lifetime
  float lifetime = 1;  // seconds it lives
  float age = 0;       // seconds it has lived
};

/// A number of particles emitted at once at a time of the emission cycle,
/// repeated `cycles` times every `interval` seconds.
struct ParticleBurst {
  float time = 0;
  int count = 30;
  int cycles = 1;
  float interval = 0.01f;
};

}  // namespace boxer

#pragma once
/// The one seeded uniform random source every draw of the game comes from.
/// Same seed, same sequence, on every platform (no std distributions).
#include <cstdint>

#include "platform/math/vector3.h"

namespace boxer {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  /// Uniform in [0, 1], both ends included.
  float Value();
  /// Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  /// Uniform integer in [min, max): the top is excluded; returns min when max <= min.
  int Range(int min, int max);
  /// A point inside the unit sphere.
  Vector3 InsideUnitSphere();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

/// Shorthands over the current engine's source.
namespace Random {
float Value();
float Range(float min, float max);
int Range(int min, int max);
Vector3 InsideUnitSphere();
void InitState(uint64_t seed);
}  // namespace Random

}  // namespace boxer

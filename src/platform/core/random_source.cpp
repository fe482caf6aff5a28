/*
 * Turns one seeded stream of 32-bit draws into floats, ranges and points. Each draw advances
 * state_ through NextU32, so the order and number of calls decide later results, also for the
 * Random functions, which share the current engine's source.
 */
#include "platform/core/random_source.h"

#include "platform/core/engine.h"

namespace boxer {

// PCG32 (XSH RR): small state, good statistics, the same on every compiler.
void RandomSource::Seed(uint64_t seed) {
  state_ = 0;
  // The low bit keeps the increment odd, which this recurrence modulo 2^64 needs for its full
  // period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  NextU32();
}

uint32_t RandomSource::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float RandomSource::Value() {
  // 24 bits give every float step in [0, 1] with both ends reachable.
  return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float min, float max) {
  return min + (max - min) * Value();
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // For a span of 10 the limit is 4294967290: the six draws from there up are redrawn.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;  // reject the biased tail
  uint32_t r;
  do r = NextU32();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

Vector3 RandomSource::InsideUnitSphere() {
  for (;;) {
    // Points of the cube outside the sphere are redrawn, so the number of draws varies.
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

namespace Random {
float Value() {
  return Engine::Current().random().Value();
}
float Range(float min, float max) {
  return Engine::Current().random().Range(min, max);
}
int Range(int min, int max) {
  return Engine::Current().random().Range(min, max);
}
Vector3 InsideUnitSphere() {
  return Engine::Current().random().InsideUnitSphere();
}
void InitState(uint64_t seed) {
  Engine::Current().random().Seed(seed);
}
}  // namespace Random

}  // namespace boxer

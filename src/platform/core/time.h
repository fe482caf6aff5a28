#pragma once
/// Frame time. Read through the static accessors, which answer for the current engine.
#include <cstdint>

namespace boxer {

struct TimeState {
  float deltaTime = 0;          // scaled frame time (fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;  // real frame time
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;          // scaled seconds since the engine started
  double unscaledTime = 0;  // real seconds since the engine started
  double fixedTime = 0;     // scaled time of the last fixed step
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  float maximumDeltaTime = 1.0f / 3.0f;
};

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float timeScale();
/// Scales game time: 0 freezes physics, scaled waits and scaled tweens.
void SetTimeScale(float scale);
float time();
float unscaledTime();
uint64_t frameCount();
}  // namespace Time

}  // namespace boxer

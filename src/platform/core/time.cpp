/*
 * Forwards frame-time reads and writes to the current engine's TimeState, fetched anew on each
 * call, so no state is kept here.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace boxer::Time {

static TimeState& T() {
  return Engine::Current().time();
}
float deltaTime() {
  return T().deltaTime;
}
float unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float fixedDeltaTime() {
  return T().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
  // Zero or a negative step is ignored and the previous one stays.
  if (seconds > 0) T().fixedDeltaTime = seconds;
}
float timeScale() {
  return T().timeScale;
}
void SetTimeScale(float scale) {
  // Negative scales become 0, so -2 freezes scaled time.
  T().timeScale = scale < 0 ? 0 : scale;
}
float time() {
  return static_cast<float>(T().time);
}
float unscaledTime() {
  return static_cast<float>(T().unscaledTime);
}
uint64_t frameCount() {
  return T().frameCount;
}

}  // namespace boxer::Time

/*
 * The timed forms share Progress, which changes the caller's timer, so a timer passed to two calls
 * in one frame runs twice as fast. The speed forms keep no state: the caller feeds each result
 * back in as the next a.
 */
#include "util/lerp.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace boxer {

namespace {

float Progress(float& timer, float time) {
  // Only the ratio is clamped; the timer itself runs on past time until the caller resets it.
  timer += Time::deltaTime();
  return Mathf::Clamp01(timer / time);
}

float SinEase(float t) {
  return std::sin((t * 3.1415927f) * 0.5f);
}

}  // namespace

float Lerp::LerpLinear(float a, float b, float& timer, float& time) {
  return (b - a) * Progress(timer, time) + a;
}

Vector2 Lerp::LerpLinear(Vector2 a, Vector2 b, float& timer, float& time) {
  return a + (b - a) * Progress(timer, time);
}

float Lerp::LerpSin(float a, float b, float& timer, float& time) {
  return a + (b - a) * SinEase(Progress(timer, time));
}

Vector2 Lerp::LerpSin(Vector2 a, Vector2 b, float& timer, float& time) {
  return a + (b - a) * SinEase(Progress(timer, time));
}

float Lerp::LerpDis(float a, float b, float speed) {
  // At speed 5 and a frame of 0.02 s this covers a tenth of the way left, so the steps shrink near
  // b.
  return (b - a) * speed * Time::deltaTime() + a;
}

int64_t Lerp::LerpDis(int64_t a, int64_t b, float speed) {
  float step = (Time::deltaTime() * speed) * static_cast<float>(b - a);
  return a + static_cast<int64_t>(step);
}

Vector2 Lerp::LerpDis(Vector2 a, Vector2 b, float speed) {
  return a + ((b - a) * speed) * Time::deltaTime();
}

float Lerp::LerpDisAngle(float a, float b, float speed) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, turned into -20. The
  // result itself is not wrapped.
  float d = Mathf::Repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d * speed * Time::deltaTime() + a;
}

Vector2 Lerp::LerpSmootherstep(Vector2 a, Vector2 b, float& timer, float& time) {
  float t = Progress(timer, time);
  float s = t * t * t * (t * (6 * t - 15) + 10);
  return a + (b - a) * s;
}

}  // namespace boxer

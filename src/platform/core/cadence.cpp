#include "platform/core/cadence.h"

#include "platform/core/engine.h"

namespace boxer {

namespace {

double Now() {
  return Engine::Current().time().time;
}

// A beat due at the frame's own time, within the rounding of summed frame
// times, is due on that frame.
constexpr double kSlack = 1e-6;

}  // namespace

Cadence::Cadence(float period) : period_(period), due_(Now()) {}

int Cadence::Due() {
  const double now = Now();
  int n = 0;
  while (due_ <= now + kSlack && n < kMostAtOnce) {
    due_ += period_;
    ++n;
  }
  if (n == kMostAtOnce) due_ = now + period_;  // after a long pause, start afresh
  return n;
}

WaitForSeconds Cadence::Next() const {
  return WaitForSeconds(static_cast<float>(due_ - Now()));
}

}  // namespace boxer

#pragma once
/// A routine's beat on scaled time: each beat is due one period after the last
/// one was due, not after the frame that happened to see it, so a routine
/// that waits beat by beat keeps its rate on average at any frame rate. A
/// frame longer than a period makes more than one beat due at once:
///
///   Cadence beat(0.1f);
///   while (ticking()) {
///     for (int n = beat.Due(); n > 0 && ticking(); --n) Tick();
///     co_await beat.Next();
///   }
#include "platform/core/routine.h"

namespace boxer {

class Cadence {
 public:
  /// The first beat is due now; period in scaled seconds (above zero).
  explicit Cadence(float period);

  /// The beats due by now and not yet counted (each counted once).
  int Due();

  /// The wait for the next beat not yet counted; ends on the first frame at its time.
  WaitForSeconds Next() const;

 private:
  static constexpr int kMostAtOnce = 1000;
  double period_;
  double due_;
};

}  // namespace boxer

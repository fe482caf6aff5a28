#pragma once
/// Conversions between mixer levels in decibels and linear amplitude factors.
#include <cmath>

namespace boxer {

/// Levels at or below this are treated as silence (the quietest a mixer group goes).
inline constexpr float kSilenceDb = -80.0f;

/// Linear amplitude factor of a level in dB; kSilenceDb and below give exactly 0.
inline float DbToLinear(float db) {
  if (!(db > kSilenceDb)) return 0.0f;  // also catches NaN
  return std::pow(10.0f, db / 20.0f);
}

/// Level in dB of a linear amplitude factor; 0 and below give kSilenceDb.
inline float LinearToDb(float linear) {
  if (!(linear > 0.0f)) return kSilenceDb;
  float db = 20.0f * std::log10(linear);
  return db < kSilenceDb ? kSilenceDb : db;
}

}  // namespace boxer

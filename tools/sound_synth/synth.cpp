/*
 * Builds and shapes mono float buffers at kRate samples per second. Tone, WhiteNoise and Silence
 * return new buffers; the envelope, fades, filters and Normalize rewrite a buffer in place, and
 * Mix layers one buffer into another. Durations in seconds become sample counts through Frames.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace boxer::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Rounds to the nearest sample and turns negative times into 0; 0.5 s gives 11025.
size_t Frames(float seconds) {
  return size_t(std::max(0.0f, seconds) * kRate + 0.5f);
}

float Shape(Wave wave, float phase) {  // phase in 0..1
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square:
      return phase < 0.5f ? 0.6f : -0.6f;  // matched loudness to the sine
    case Wave::Saw:
      return 0.7f * (2.0f * phase - 1.0f);
    case Wave::Triangle:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
  }
  return 0;
}

}  // namespace

// Xorshift can't leave a zero state, hence the constructor's swap of seed 0 for 1. The top 24 bits
// fit a float exactly and map to -1 up to just below 1.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return float(state_ >> 8) / float(1u << 23) - 1.0f;
}

Buffer Silence(float seconds) {
  return Buffer(Frames(seconds), 0.0f);
}

Buffer Tone(Wave wave, float hz0, float hz1, float seconds) {
  Buffer b(Frames(seconds));
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = b.size() > 1 ? float(i) / float(b.size() - 1) : 0.0f;
    // Moves by equal ratios, so 200 to 800 Hz passes 400 at the midpoint. Both ends must be
    // nonzero and share a sign.
    float hz = hz0 * std::pow(hz1 / hz0, t);
    b[i] = Shape(wave, float(phase));
    // Accumulating phase keeps the wave continuous while hz changes; wrapping holds it in the
    // range Shape expects.
    phase += hz / kRate;
    phase -= std::floor(phase);
  }
  return b;
}

Buffer WhiteNoise(float seconds, uint32_t seed) {
  Noise n(seed);
  Buffer b(Frames(seconds));
  for (float& s : b) s = n.Next();
  return b;
}

void Envelope(Buffer& b, float attack, float decay) {
  size_t a = Frames(attack);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = float(i) / kRate;
    // A zero-length attack never reaches the division. decay is the time to fall to 1/e.
    float g = i < a ? float(i) / float(a) : std::exp(-(t - attack) / std::max(decay, 1e-4f));
    b[i] *= g;
  }
}

void Fade(Buffer& b, float fadeIn, float fadeOut) {
  size_t in = std::min(Frames(fadeIn), b.size());
  size_t out = std::min(Frames(fadeOut), b.size());
  for (size_t i = 0; i < in; ++i) b[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / float(out);
}

void LowPass(Buffer& b, float hz0, float hz1) {
  float y = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = b.size() > 1 ? float(i) / float(b.size() - 1) : 0.0f;
    float hz = hz0 * std::pow(hz1 / hz0, t);
    float k = 1.0f - std::exp(-kTwoPi * hz / kRate);
    y += k * (b[i] - y);
    b[i] = y;
  }
}

void HighPass(Buffer& b, float hz) {
  float k = std::exp(-kTwoPi * hz / kRate);
  float x1 = 0, y = 0;
  for (float& s : b) {
    y = k * (y + s - x1);
    // Saves the raw input before s is overwritten, since the next step needs the unfiltered
    // difference.
    x1 = s;
    s = y;
  }
}

void Mix(Buffer& dst, const Buffer& src, float gain, float at) {
  size_t start = Frames(at);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  if (m > 0) {
    for (float& s : b) s *= peak / m;
  }
}

float NoteHz(int midi) {
  return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

}  // namespace boxer::synth

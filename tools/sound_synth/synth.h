#pragma once
/// Small deterministic building blocks for the game's sounds: oscillators, noise,
/// envelopes and one-pole filters over a mono buffer at a fixed rate.
#include <cstdint>
#include <vector>

namespace boxer::synth {

inline constexpr int kRate = 22050;
using Buffer = std::vector<float>;

/// Same seed, same noise, on every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  /// Uniform in -1..1.
  float Next();

 private:
  uint32_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle };

/// seconds of silence.
Buffer Silence(float seconds);
/// A tone gliding exponentially from hz0 to hz1 over its length, at amplitude 1.
Buffer Tone(Wave wave, float hz0, float hz1, float seconds);
/// White noise at amplitude 1.
Buffer WhiteNoise(float seconds, uint32_t seed);
/// Multiplies by an attack-then-exponential-decay envelope (times in seconds).
void Envelope(Buffer& b, float attack, float decay);
/// Linear fade to zero over the last seconds (and in over the first fadeIn seconds).
void Fade(Buffer& b, float fadeIn, float fadeOut);
/// One-pole low-pass whose cutoff glides from hz0 to hz1.
void LowPass(Buffer& b, float hz0, float hz1);
/// One-pole high-pass at hz.
void HighPass(Buffer& b, float hz);
/// Adds src (scaled by gain) into dst starting at seconds, growing dst if needed.
void Mix(Buffer& dst, const Buffer& src, float gain, float at = 0);
/// Scales so the peak is peak.
void Normalize(Buffer& b, float peak);
/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(int midi);

}  // namespace boxer::synth

// Writes the game's sound set as small mono WAV files. Every sound is made from
// fixed recipes and seeded noise, so a run always produces the same bytes.
//   sound_synth [output-dir]   (default: content/audio)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/audio/wav_writer.h"
#include "synth.h"

namespace boxer::synth {
namespace {

// A short body blow: a falling low sine under a burst of dull noise.
Buffer Punch(float baseHz, uint32_t seed, float length) {
  Buffer thump = Tone(Wave::Sine, baseHz * 2.2f, baseHz, length);
  Envelope(thump, 0.002f, length * 0.35f);
  Buffer smack = WhiteNoise(length, seed);
  LowPass(smack, 3000, 400);
  Envelope(smack, 0.001f, 0.025f);
  Buffer b;
  Mix(b, thump, 1.0f);
  Mix(b, smack, 0.8f);
  return b;
}

Buffer ButtonClick() {
  Buffer tick = Tone(Wave::Sine, 1800, 1400, 0.04f);
  Envelope(tick, 0.0005f, 0.008f);
  Buffer grit = WhiteNoise(0.01f, 11);
  HighPass(grit, 2000);
  Envelope(grit, 0.0002f, 0.002f);
  Buffer b;
  Mix(b, tick, 1.0f);
  Mix(b, grit, 0.4f);
  return b;
}

Buffer Coin() {
  Buffer b;
  Buffer n1 = Tone(Wave::Square, NoteHz(83), NoteHz(83), 0.07f);  // B5
  Envelope(n1, 0.002f, 0.2f);
  Buffer n2 = Tone(Wave::Square, NoteHz(88), NoteHz(88), 0.22f);  // E6
  Envelope(n2, 0.002f, 0.08f);
  Mix(b, n1, 0.8f);
  Mix(b, n2, 0.8f, 0.07f);
  LowPass(b, 6000, 6000);
  return b;
}

Buffer Glove() {
  Buffer rise = Tone(Wave::Triangle, 260, 780, 0.28f);
  Envelope(rise, 0.01f, 0.2f);
  Buffer sparkle = Tone(Wave::Sine, 1560, 2340, 0.28f);
  Envelope(sparkle, 0.05f, 0.1f);
  Buffer b;
  Mix(b, rise, 1.0f);
  Mix(b, sparkle, 0.3f);
  Mix(b, Punch(90, 21, 0.12f), 0.5f);
  return b;
}

Buffer Trap() {
  Buffer buzz = Tone(Wave::Saw, 420, 90, 0.35f);
  LowPass(buzz, 2500, 600);
  Envelope(buzz, 0.005f, 0.2f);
  Buffer wobble = Tone(Wave::Square, 210, 45, 0.35f);
  Envelope(wobble, 0.005f, 0.15f);
  Buffer b;
  Mix(b, buzz, 1.0f);
  Mix(b, wobble, 0.35f);
  return b;
}

Buffer WallHit() {
  Buffer b = Punch(70, 31, 0.22f);
  Buffer slap = WhiteNoise(0.08f, 32);
  LowPass(slap, 1500, 300);
  Envelope(slap, 0.001f, 0.03f);
  Mix(b, slap, 0.6f, 0.005f);
  return b;
}

Buffer WallBreak() {
  Buffer b = Punch(60, 41, 0.3f);
  Noise n(42);
  // A scatter of falling debris grains after the break.
  for (int i = 0; i < 14; ++i) {
    float at = 0.04f + 0.5f * (0.5f * (n.Next() + 1.0f)) * (float(i) / 14.0f + 0.2f);
    Buffer grain = WhiteNoise(0.06f, 100 + uint32_t(i));
    float hz = 800.0f + 700.0f * (n.Next() + 1.0f);
    LowPass(grain, hz, hz * 0.5f);
    Envelope(grain, 0.001f, 0.012f + 0.01f * (n.Next() + 1.0f));
    Mix(b, grain, 0.5f - 0.025f * float(i), at);
  }
  return b;
}

Buffer BossHit() {
  Buffer b = Punch(48, 51, 0.35f);
  Buffer grunt = Tone(Wave::Saw, 140, 95, 0.25f);
  LowPass(grunt, 900, 400);
  Envelope(grunt, 0.02f, 0.08f);
  Mix(b, grunt, 0.4f, 0.03f);
  return b;
}

Buffer BossLaunch() {
  Buffer whoosh = WhiteNoise(0.9f, 61);
  LowPass(whoosh, 300, 4000);
  Envelope(whoosh, 0.25f, 0.3f);
  Buffer rise = Tone(Wave::Sine, 120, 600, 0.9f);
  Envelope(rise, 0.05f, 0.45f);
  Buffer b = Punch(45, 62, 0.3f);
  Mix(b, whoosh, 0.7f, 0.02f);
  Mix(b, rise, 0.3f, 0.02f);
  return b;
}

Buffer FloorLanding() {
  Buffer b = Punch(55, 71, 0.25f);
  Buffer ring = Tone(Wave::Triangle, 660, 650, 0.25f);
  Envelope(ring, 0.003f, 0.06f);
  Mix(b, ring, 0.25f, 0.01f);
  return b;
}

// A melody of (MIDI note, beats) at bpm on a square lead over a triangle an octave down.
Buffer Melody(std::initializer_list<std::pair<int, float>> notes, float bpm, float decay) {
  Buffer b;
  float at = 0;
  float beat = 60.0f / bpm;
  for (auto [note, beats] : notes) {
    float len = beats * beat;
    Buffer lead = Tone(Wave::Square, NoteHz(note), NoteHz(note), len + 0.05f);
    Envelope(lead, 0.005f, decay * beats);
    Fade(lead, 0, 0.02f);
    Buffer low = Tone(Wave::Triangle, NoteHz(note - 12), NoteHz(note - 12), len + 0.05f);
    Envelope(low, 0.005f, decay * beats);
    Fade(low, 0, 0.02f);
    Mix(b, lead, 0.5f, at);
    Mix(b, low, 0.5f, at);
    at += len;
  }
  LowPass(b, 5000, 5000);
  return b;
}

Buffer WinJingle() {
  return Melody({{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 0.75f}, {79, 0.25f}, {84, 2.0f}}, 160,
                0.35f);
}

Buffer FailSting() {
  Buffer b = Melody({{67, 0.75f}, {66, 0.75f}, {65, 0.75f}, {64, 2.5f}}, 130, 0.4f);
  Buffer wah = Tone(Wave::Saw, 165, 110, 0.9f);
  LowPass(wah, 1200, 200);
  Envelope(wah, 0.02f, 0.4f);
  Mix(b, wah, 0.3f, 1.0f);
  return b;
}

// Two bars at 120 BPM that repeat seamlessly: every note dies away inside the loop,
// and the length is an exact number of frames.
Buffer MusicLoop() {
  const float beat = 0.5f;
  const int steps = 16;  // eighth notes over two bars of 4/4
  Buffer b = Silence(steps * beat / 2);
  const size_t loopFrames = b.size();
  const int bass[4] = {45, 45, 48, 43};  // A2 A2 C3 G2, one per half bar
  const int arp[8] = {69, 72, 76, 72, 67, 71, 74, 71};
  for (int s = 0; s < steps; ++s) {
    float at = s * beat / 2;
    if (s % 2 == 0) {
      int note = bass[(s / 4) % 4];
      Buffer bn = Tone(Wave::Triangle, NoteHz(note), NoteHz(note), beat * 0.95f);
      Envelope(bn, 0.005f, 0.25f);
      Fade(bn, 0, 0.03f);
      Mix(b, bn, 0.55f, at);
      Buffer kick = Tone(Wave::Sine, 130, 45, 0.15f);
      Envelope(kick, 0.001f, 0.05f);
      if (s % 4 == 0) Mix(b, kick, 0.7f, at);
    }
    Buffer lead = Tone(Wave::Square, NoteHz(arp[s % 8]), NoteHz(arp[s % 8]), beat * 0.45f);
    Envelope(lead, 0.003f, 0.08f);
    Fade(lead, 0, 0.02f);
    Mix(b, lead, 0.18f, at);
    Buffer hat = WhiteNoise(0.05f, 200 + uint32_t(s));
    HighPass(hat, 6000);
    Envelope(hat, 0.0005f, 0.01f);
    Mix(b, hat, s % 2 ? 0.25f : 0.12f, at);
  }
  b.resize(loopFrames);  // nothing rings past the end, so the cut is silent
  return b;
}

struct Sound {
  const char* file;
  std::function<Buffer()> make;
  bool loops;
};

}  // namespace
}  // namespace boxer::synth

int main(int argc, char** argv) {
  using namespace boxer::synth;
  std::filesystem::path dir = argc > 1 ? argv[1] : "content/audio";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot create the folder: %s\n", dir.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  const Sound sounds[] = {
      {"button_click.wav", ButtonClick, false},
      {"coin.wav", Coin, false},
      {"glove.wav", Glove, false},
      {"trap.wav", Trap, false},
      {"punch_1.wav", [] { return Punch(85, 1, 0.18f); }, false},
      {"punch_2.wav", [] { return Punch(105, 2, 0.16f); }, false},
      {"wall_hit.wav", WallHit, false},
      {"wall_break.wav", WallBreak, false},
      {"boss_hit.wav", BossHit, false},
      {"boss_launch.wav", BossLaunch, false},
      {"floor_landing.wav", FloorLanding, false},
      {"win_jingle.wav", WinJingle, false},
      {"fail_sting.wav", FailSting, false},
      {"music_loop.wav", MusicLoop, true},
  };
  int failures = 0;
  for (const Sound& s : sounds) {
    Buffer b = s.make();
    Normalize(b, 0.8f);                     // -2 dB of headroom for the mix
    if (!s.loops) Fade(b, 0.001f, 0.005f);  // no click at either end
    std::string error;
    std::string path = (dir / s.file).string();
    if (!boxer::WriteWav16(path, b, 1, kRate, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failures;
      continue;
    }
    std::printf("%s %.2f s\n", path.c_str(), double(b.size()) / kRate);
  }
  return failures ? 1 : 0;
}

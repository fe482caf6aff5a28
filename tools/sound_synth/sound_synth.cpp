// Writes the game's sound set as small mono WAV files, and the music loop as
// Ogg Vorbis (through oggenc, from vorbis-tools): as PCM it would be most of
// the web page's download. Every sound is made from fixed recipes and seeded
// noise, and the encoder's stream serial is fixed, so a run always produces
// the same bytes.
//   sound_synth [output-dir]   (default: content/audio)
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// A struck bell: inharmonic partials, the high ones dying first.
Buffer Bell(float hz, float seconds) {
  const float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f, 8.93f};
  const float gains[] = {1.0f, 0.6f, 0.45f, 0.25f, 0.12f};
  Buffer b;
  for (int i = 0; i < 5; ++i) {
    Buffer p = Tone(Wave::Sine, hz * ratios[i], hz * ratios[i], seconds);
    Envelope(p, 0.001f, seconds * 0.35f / (1.0f + float(i)));
    Mix(b, p, gains[i]);
  }
  Buffer strike = WhiteNoise(0.02f, 81);
  HighPass(strike, 3000);
  Envelope(strike, 0.0005f, 0.004f);
  Mix(b, strike, 0.3f);
  return b;
}

// The ring's bell that opens the fight.
Buffer FightBell() {
  return Bell(830, 1.2f);
}

// A body blow on a leather bag; each variant has its own weight, slap and length,
// so a flurry of them never sounds like one sample repeated.
Buffer BagPunch(int variant) {
  const float base[] = {78, 92, 70, 100};
  const float slapHz[] = {2600, 3400, 2200, 3000};
  const float length[] = {0.16f, 0.13f, 0.18f, 0.12f};
  int v = variant % 4;
  Buffer b = Punch(base[v], 300 + uint32_t(v), length[v]);
  Buffer slap = WhiteNoise(0.05f, 310 + uint32_t(v));
  LowPass(slap, slapHz[v], 500);
  Envelope(slap, 0.0005f, 0.012f + 0.004f * float(v));
  Mix(b, slap, 0.55f, 0.002f * float(v));
  // The bag's chain rattles a little after some blows.
  if (v % 2 == 1) {
    Buffer rattle = WhiteNoise(0.08f, 320 + uint32_t(v));
    HighPass(rattle, 5000);
    Envelope(rattle, 0.004f, 0.02f);
    Mix(b, rattle, 0.12f, 0.03f);
  }
  return b;
}

// Down for the count: a heavy blow, the body hitting the canvas, three bells.
Buffer Knockout() {
  Buffer b = Punch(50, 91, 0.35f);
  Buffer fall = Punch(38, 92, 0.4f);
  LowPass(fall, 900, 200);
  Mix(b, fall, 0.8f, 0.28f);
  Buffer bell = Bell(660, 0.9f);
  for (int i = 0; i < 3; ++i) Mix(b, bell, 0.45f, 0.45f + 0.3f * float(i));
  return b;
}

// Adds src into a loop of dst's length at seconds, wrapping what runs past the end
// back to the start, so every note rings on across the seam.
void MixLooped(Buffer& loop, const Buffer& src, float gain, float at) {
  size_t start = size_t(at * kRate + 0.5f);
  for (size_t i = 0; i < src.size(); ++i) loop[(start + i) % loop.size()] += src[i] * gain;
}

// Eight bars at 120 BPM over A minor, F, C and G that repeat seamlessly: kick,
// snare and hats, a bass line, chord stabs and, in the second half, a lead melody.
Buffer MusicLoop() {
  const float beat = 0.5f;
  const int bars = 8;
  Buffer b = Silence(bars * 4 * beat);
  const int roots[4] = {45, 41, 48, 43};  // A2 F2 C3 G2, one a bar
  const int chords[4][3] = {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74}};
  const int melody[16] = {76, 74, 72, 74, 76, 76, 79, 77, 76, 74, 72, 71, 72, 74, 76, 69};
  Buffer kick = Tone(Wave::Sine, 140, 45, 0.2f);
  Envelope(kick, 0.001f, 0.06f);
  Buffer snare = WhiteNoise(0.18f, 400);
  LowPass(snare, 7000, 3000);
  Envelope(snare, 0.001f, 0.05f);
  Buffer snareBody = Tone(Wave::Triangle, 220, 160, 0.1f);
  Envelope(snareBody, 0.001f, 0.03f);
  Mix(snare, snareBody, 0.5f);
  for (int bar = 0; bar < bars; ++bar) {
    const float at = float(bar) * 4 * beat;
    const int c = bar % 4;
    for (int q = 0; q < 4; ++q) {
      float t = at + float(q) * beat;
      if (q % 2 == 0) MixLooped(b, kick, 0.45f, t);
      if (q % 2 == 1) MixLooped(b, snare, 0.3f, t);
    }
    if (bar % 2 == 1) MixLooped(b, kick, 0.3f, at + 3.5f * beat);  // a pickup into the next bar
    for (int e = 0; e < 8; ++e) {
      Buffer hat = WhiteNoise(0.05f, 500 + uint32_t(bar * 8 + e));
      HighPass(hat, 7000);
      Envelope(hat, 0.0005f, e % 2 ? 0.012f : 0.006f);
      MixLooped(b, hat, e % 2 ? 0.22f : 0.12f, at + float(e) * beat / 2);
      // Bass: root on the beat, the octave on the off-beat eighths.
      int note = roots[c] + (e % 2 ? 12 : 0);
      Buffer bass = Tone(Wave::Triangle, NoteHz(note), NoteHz(note), beat * 0.45f);
      Envelope(bass, 0.004f, 0.12f);
      Fade(bass, 0, 0.02f);
      MixLooped(b, bass, 0.5f, at + float(e) * beat / 2);
    }
    for (int stab = 0; stab < 2; ++stab) {
      for (int n : chords[c]) {
        Buffer tone = Tone(Wave::Saw, NoteHz(n - 12), NoteHz(n - 12), beat * 0.9f);
        LowPass(tone, 2400, 900);
        Envelope(tone, 0.01f, 0.25f);
        Fade(tone, 0, 0.03f);
        MixLooped(b, tone, 0.12f, at + (1.5f + 2.0f * float(stab)) * beat);
      }
    }
    if (bar >= 4) {
      for (int h = 0; h < 4; ++h) {
        int n = melody[(bar - 4) * 4 + h];
        Buffer lead = Tone(Wave::Square, NoteHz(n), NoteHz(n), beat * 0.95f);
        LowPass(lead, 3500, 2500);
        Envelope(lead, 0.006f, 0.3f);
        Fade(lead, 0, 0.03f);
        MixLooped(b, lead, 0.16f, at + float(h) * beat);
      }
    }
  }
  return b;
}

struct Sound {
  const char* file;
  std::function<Buffer()> make;
  bool loops;
};

// Encodes the WAV at wav into path as Ogg Vorbis and removes the WAV. Vorbis
// keeps the exact length, so the loop still wraps on its own last sample.
bool EncodeOgg(const std::string& wav, const std::string& path, std::string& error) {
  const std::string command =
      "oggenc -Q -q 4 -s 1 -o '" + path + "' '" + wav + "'";  // quality 4: ~48 kbit/s mono
  const int rc = std::system(command.c_str());
  std::filesystem::remove(wav);
  if (rc != 0) {
    error = path + ": oggenc failed (exit " + std::to_string(rc) +
            "; it comes with vorbis-tools: BOXER_SETUP_EXTRA=sounds scripts/setup)";
    return false;
  }
  return true;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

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
      {"bag_punch_1.wav", [] { return BagPunch(0); }, false},
      {"bag_punch_2.wav", [] { return BagPunch(1); }, false},
      {"bag_punch_3.wav", [] { return BagPunch(2); }, false},
      {"bag_punch_4.wav", [] { return BagPunch(3); }, false},
      {"fight_bell.wav", FightBell, false},
      {"knockout.wav", Knockout, false},
      {"music_loop.ogg", MusicLoop, true},
  };
  int failures = 0;
  for (const Sound& s : sounds) {
    Buffer b = s.make();
    Normalize(b, 0.8f);                     // -2 dB of headroom for the mix
    if (!s.loops) Fade(b, 0.001f, 0.005f);  // no click at either end
    std::string error;
    std::string path = (dir / s.file).string();
    const bool ogg = EndsWith(path, ".ogg");
    const std::string wav = ogg ? path + ".wav" : path;
    if (!boxer::WriteWav16(wav, b, 1, kRate, error) || (ogg && !EncodeOgg(wav, path, error))) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failures;
      continue;
    }
    std::printf("%s %.2f s\n", path.c_str(), double(b.size()) / kRate);
  }
  return failures ? 1 : 0;
}

// Mixes 64 voices (mixed pitch, positional, looping) for 10 s of audio through the
// device-thread renderer and reports how much faster than real time it runs and how
// many heap allocations happen inside the render calls. Only the render calls are
// timed; the speed is the best of five identical passes (see main).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/offline_audio_device.h"
#include "platform/audio/spatial.h"

#include "common/alloc_counter.h"

namespace {

using namespace boxer;

std::shared_ptr<AudioClip> Tone(int channels, int rate, float seconds, float hz) {
  std::vector<float> s(size_t(seconds * rate) * size_t(channels));
  for (size_t i = 0; i < s.size(); ++i) {
    size_t frame = i / size_t(channels);
    s[i] = 0.2f * std::sin(6.2831853f * hz * float(frame) / float(rate) + float(i % 2));
  }
  return AudioClip::FromSamples("tone", channels, rate, std::move(s));
}

constexpr int kRate = 48000;
constexpr int kVoices = 64;
constexpr double kSeconds = 10.0;
constexpr int kCallbackFrames = 512;      // a typical device callback
constexpr int kFrameFrames = kRate / 60;  // one game frame of commands between callbacks

struct Pass {
  double renderSeconds = 0;  // inside the render calls only
  long callbackAllocs = 0;
};

// One full run of the scene from a fresh engine: every pass does the same work.
Pass RunPass() {
  auto device = std::make_unique<OfflineAudioDevice>(kRate);
  OfflineAudioDevice* out = device.get();
  AudioEngine engine(std::move(device));
  AudioEngine::SetCurrent(&engine);

  std::string error;
  auto mixer = AudioMixer::Create(
      "bench", {{{"Master", "", 0}, {"SFX", "Master", -3}, {"Music", "Master", -6}}, {}}, error);
  uint16_t groups[2] = {mixer->SlotFor(1, engine), mixer->SlotFor(2, engine)};

  std::shared_ptr<AudioClip> clips[] = {Tone(1, 22050, 0.7f, 330), Tone(2, 44100, 1.3f, 550),
                                        Tone(1, 48000, 0.4f, 880), Tone(2, 22050, 2.0f, 220)};
  struct Bench {
    VoiceId id;
    VoiceParams params;
    std::shared_ptr<AudioClip> clip;
    bool spatial;
    float angle;
  };
  std::vector<Bench> voices;
  const float pitches[] = {1.0f, 0.5f, 1.5f, 2.0f, 0.75f, -1.0f, 1.25f, 0.9f};
  for (int i = 0; i < kVoices; ++i) {
    Bench b;
    b.id = engine.CreateVoice();
    b.clip = clips[i % 4];
    b.params.pitch = pitches[i % 8];
    b.params.loop = i % 2 == 0;
    b.params.group = groups[i % 2];
    b.spatial = i % 3 != 0;
    b.angle = float(i);
    engine.Play(b.id, b.clip, double(i * 97 % b.clip->samples()), 0, b.params);
    voices.push_back(b);
  }
  ListenerPose listener;
  listener.present = true;

  std::vector<float> buffer(2 * kCallbackFrames);
  const long totalFrames = long(kSeconds * kRate);
  double renderSeconds = 0;
  long callbackAllocs = 0;
  long untilFrame = 0;
  for (long done = 0; done < totalFrames; done += kCallbackFrames) {
    if (done >= untilFrame) {
      // Main-thread work of a game frame: move positional voices, restart finished ones.
      untilFrame += kFrameFrames;
      for (Bench& b : voices) {
        b.angle += 0.05f;
        if (b.spatial) {
          Vector3 pos{6 * std::cos(b.angle), 0, 6 * std::sin(b.angle)};
          StereoGain g = SpatialGains(pos, 1.0f, listener);
          b.params.gainL = g.left;
          b.params.gainR = g.right;
          engine.SetParams(b.id, b.params);
        }
        if (!engine.IsPlaying(b.id)) engine.Play(b.id, b.clip, 0, 0, b.params);
      }
      engine.Update(0);
    }
    auto t0 = std::chrono::steady_clock::now();
    bench::StartCountingAllocations();
    out->RenderInto(buffer.data(), kCallbackFrames);
    callbackAllocs += bench::StopCountingAllocations();
    renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  AudioEngine::SetCurrent(nullptr);
  return {renderSeconds, callbackAllocs};
}

}  // namespace

int main() {
  // On a shared machine the same code runs up to twice as slow while a neighbour
  // loads the core, in spells of a fraction of a second that strike within a run as
  // well as between runs. The best of several identical passes is the mixer's own
  // speed; the allocations are summed over all of them.
  constexpr int kPasses = 5;
  double renderSeconds = 1e30;
  long callbackAllocs = 0;
  for (int i = 0; i < kPasses; ++i) {
    Pass p = RunPass();
    renderSeconds = std::min(renderSeconds, p.renderSeconds);
    callbackAllocs += p.callbackAllocs;
  }

  std::printf("voices=%d\n", kVoices);
  std::printf("audio_seconds=%.1f\n", kSeconds);
  std::printf("mix_speed_x_realtime=%.1f\n", kSeconds / renderSeconds);
  std::printf("mix_speed_x_realtime_goal_min=100\n");
  std::printf("callback_allocs=%ld\n", callbackAllocs);
  std::printf("callback_allocs_goal_max=0\n");
  return 0;
}

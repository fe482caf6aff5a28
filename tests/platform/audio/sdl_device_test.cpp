// The sound-card path: SDL pulls the mixer from its own thread while this thread
// keeps queuing commands. SDL's dummy driver stands in for hardware.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/sdl_audio_device.h"

namespace boxer {
namespace {

TEST(SdlAudioDevice, MixesOnItsOwnThreadWhileCommandsArrive) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine engine(std::make_unique<SdlAudioDevice>());
  if (!engine.deviceError().empty()) GTEST_SKIP() << engine.deviceError();
  ASSERT_TRUE(engine.device().runsOnOwnThread());
  auto clip = AudioClip::FromSamples("tone", 1, 48000, std::vector<float>(48000 * 4, 0.25f));
  VoiceId v = engine.CreateVoice();
  VoiceParams p;
  p.loop = true;
  engine.Play(v, clip, 0, 0, p);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  float gain = 0;
  while (engine.Position(v) < 4800 && std::chrono::steady_clock::now() < deadline) {
    gain = gain > 0.9f ? 0.1f : gain + 0.01f;  // keep the queue busy from this side
    p.gainL = p.gainR = gain;
    engine.SetParams(v, p);
    engine.Update(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(engine.Position(v), 4800);
  EXPECT_TRUE(engine.IsPlaying(v));
  engine.Stop(v);
}

// Everything the main thread can do to voices, groups and clips while the device
// thread mixes: the case the thread sanitizer build (make tsan) is there for.
// Clips are dropped by this side while voices may still be reading them, voices
// are freed and reused, the queue is overfilled, and the engine goes away mid-play.
TEST(SdlAudioDevice, ChurnOnTheMainThreadWhileTheDeviceMixes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto engine = std::make_unique<AudioEngine>(std::make_unique<SdlAudioDevice>());
  if (!engine->deviceError().empty()) GTEST_SKIP() << engine->deviceError();
  const uint16_t group = engine->CreateGroupSlot();
  std::vector<VoiceId> voices;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  for (int round = 0; std::chrono::steady_clock::now() < deadline; ++round) {
    auto clip = AudioClip::FromSamples("blip", 1 + round % 2, 22050,
                                       std::vector<float>(size_t(512 * (1 + round % 2)), 0.1f));
    ASSERT_NE(clip, nullptr);
    for (int i = 0; i < 8; ++i) {
      VoiceId v = engine->CreateVoice();
      if (v.IsNull()) break;
      VoiceParams p;
      p.loop = i % 2 == 0;
      p.pitch = i % 3 == 0 ? -1.5f : 1.0f + 0.1f * float(i);
      p.group = group;
      engine->Play(v, clip, i * 10.0, i % 4 == 0 ? 0.01 : 0.0, p);
      voices.push_back(v);
    }
    clip.reset();  // the voices' copies are all that is left
    engine->SetGroupGain(group, 0.5f + 0.5f * float(round % 2));
    for (size_t i = 0; i < voices.size(); i += 3) engine->Seek(voices[i], 5.0);
    while (voices.size() > 16) {
      engine->ReleaseVoice(voices.front());
      voices.erase(voices.begin());
    }
    engine->Update(0);
    if (round % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(voices.empty());
  engine.reset();  // closes the device while its voices still play
}

}  // namespace
}  // namespace boxer

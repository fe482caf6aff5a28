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

}  // namespace
}  // namespace boxer

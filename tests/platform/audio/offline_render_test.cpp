// Renders through the real mixer into a buffer and checks what a listener would hear.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/decibels.h"
#include "platform/audio/offline_audio_device.h"

namespace boxer {
namespace {

// At this rate 0.01 s is 480 frames and a sixtieth of a second is 800; frame counts below rest on
// that.
constexpr int kRate = 48000;

std::shared_ptr<AudioClip> Sine(float amplitude, float seconds, int rate = kRate, float hz = 440) {
  std::vector<float> s(size_t(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * float(i) / float(rate));
  }
  return AudioClip::FromSamples("sine", 1, rate, std::move(s));
}

// A constant non-zero level lets SoundingFrames count each played frame, where a sine would drop
// out at its zero crossings.
std::shared_ptr<AudioClip> Constant(float value, int frames, int rate) {
  return AudioClip::FromSamples("dc", 1, rate, std::vector<float>(size_t(frames), value));
}

// Each value tells its position: in 1000 frames, 0.5 is frame 500 and the last is 0.999.
std::shared_ptr<AudioClip> Ramp(int frames, int rate) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[size_t(i)] = float(i) / float(frames);
  return AudioClip::FromSamples("ramp", 1, rate, std::move(s));
}

// fromFrame counts stereo frames, hence the doubled index. A start past the end gives 0, the same
// as silence.
float Peak(std::span<const float> buf, size_t fromFrame = 0) {
  float p = 0;
  for (size_t i = 2 * fromFrame; i < buf.size(); ++i) p = std::max(p, std::fabs(buf[i]));
  return p;
}

int SoundingFrames(std::span<const float> buf) {
  int n = 0;
  for (size_t i = 0; i + 1 < buf.size(); i += 2) n += (buf[i] != 0.0f || buf[i + 1] != 0.0f);
  return n;
}

class OfflineRender : public ::testing::Test {
 protected:
  OfflineRender() {
    auto dev = std::make_unique<OfflineAudioDevice>(kRate);
    // The raw pointer is taken before the engine gets ownership, and is good only as long as the
    // engine lives.
    device = dev.get();
    engine = std::make_unique<AudioEngine>(std::move(dev));
    AudioEngine::SetCurrent(engine.get());
    AudioMixerSettings s;
    s.groups = {{"Master", "", 0}, {"SFX", "Master", 0}, {"UI", "SFX", 0}};
    s.exposed = {{"Sound FX Volume", "SFX"}};
    std::string error;
    mixer = AudioMixer::Create("test mixer", s, error);
  }
  // Clears the global pointer while the engine still exists, since members are destroyed after
  // this body.
  ~OfflineRender() override { AudioEngine::SetCurrent(nullptr); }

  std::vector<float> Render(int frames) {
    auto span = device->Render(frames);
    return {span.begin(), span.end()};
  }

  OfflineAudioDevice* device = nullptr;
  std::unique_ptr<AudioEngine> engine;
  std::shared_ptr<AudioMixer> mixer;
};

TEST_F(OfflineRender, GroupLevelInDecibelsScalesAmplitude) {
  auto clip = Sine(0.5f, 0.2f);
  // Each measurement uses its own voice and releases it, so the next peak holds one sound only.
  // 4800 frames are half of the 0.2 s clip, so it does not run out.
  auto peakAt = [&](const char* group, float sfxDb, float masterDb) {
    mixer->SetFloat("Sound FX Volume", sfxDb);
    mixer->SetGroupVolume(AudioMixer::kRoot, masterDb);
    VoiceId v = engine->CreateVoice();
    VoiceParams p;
    p.group = mixer->SlotFor(mixer->FindGroup(group), *engine);
    engine->Play(v, clip, 0, 0, p);
    float peak = Peak(Render(4800));
    engine->ReleaseVoice(v);
    return peak;
  };
  float full = peakAt("SFX", 0, 0);
  // The ratios below divide by this level, so a wrong one ends the test.
  ASSERT_NEAR(full, 0.5f, 0.005f);
  EXPECT_NEAR(peakAt("SFX", -35, 0) / full, std::pow(10.0f, -35.0f / 20.0f),
              0.01f * std::pow(10.0f, -35.0f / 20.0f));
  // A child group hears its ancestors' levels too.
  float chained = std::pow(10.0f, -41.0f / 20.0f);
  // Decibels add where gains multiply: -35 and -6 make -41 dB, a factor of about 0.0089.
  EXPECT_NEAR(peakAt("UI", -35, -6) / full, chained, 0.01f * chained);
  // The result must be exactly zero: -80 dB counts as off, not as a factor of 0.0001.
  EXPECT_EQ(peakAt("SFX", -80, 0), 0.0f);
}

TEST_F(OfflineRender, LevelChangesRampInsteadOfJumping) {
  VoiceId v = engine->CreateVoice();
  engine->Play(v, Constant(1.0f, kRate, kRate), 0, 0, {});
  // Renders once at full level so that the change has an old level to ramp from.
  Render(256);
  engine->SetParams(v, {1, false, 0, 0, 0});
  auto out = Render(256);
  // The block after the change goes from the old level to the new one in small steps.
  for (size_t f = 1; f < 256; ++f) EXPECT_LE(out[2 * f], out[2 * (f - 1)] + 1e-6f);
  EXPECT_GT(out[0], 0.9f);
  EXPECT_LT(out[2 * 255], 0.01f);
}

TEST_F(OfflineRender, LoopingVoiceFadedOutRampsToSilenceAndKeepsLooping) {
  VoiceId v = engine->CreateVoice();
  VoiceParams p;
  p.loop = true;
  engine->Play(v, Sine(0.5f, 0.05f), 0, 0, p);
  const int frame = kRate / 60;
  std::vector<float> peaks;
  // The gain reaches 0 at step 20, whose block still ramps down from 0.05. The steps after it hear
  // settled silence, which lets the last peak be compared with exact zero.
  for (int step = 0; step <= 30; ++step) {
    float gain = std::max(0.0f, 1.0f - float(step) / 20.0f);
    p.gainL = p.gainR = gain;
    engine->SetParams(v, p);
    peaks.push_back(Peak(Render(frame)));
  }
  EXPECT_NEAR(peaks[0], 0.5f, 0.01f);
  for (size_t i = 1; i < peaks.size(); ++i) EXPECT_LE(peaks[i], peaks[i - 1] + 1e-4f) << i;
  EXPECT_GT(peaks[10], 0.1f);
  EXPECT_EQ(peaks.back(), 0.0f);
  EXPECT_TRUE(engine->IsPlaying(v));  // a loop only ends when stopped
}

TEST_F(OfflineRender, PitchTwoHalvesThePlayedDuration) {
  // Clip at half the output rate, so pitch 1 already resamples.
  auto clip = Constant(0.5f, 12000, kRate / 2);
  // 12000 frames at 24000 Hz last half a second, or 24000 output frames. Pitch 2 gives 12000 and
  // pitch 0.5 gives 48000, so the 96000 rendered are enough for the slowest to finish.
  auto playedFrames = [&](float pitch) {
    VoiceId v = engine->CreateVoice();
    VoiceParams p;
    p.pitch = pitch;
    engine->Play(v, clip, 0, 0, p);
    int n = SoundingFrames(Render(2 * kRate));
    EXPECT_FALSE(engine->IsPlaying(v)) << pitch;
    engine->ReleaseVoice(v);
    return n;
  };
  int normal = playedFrames(1.0f);
  EXPECT_NEAR(normal, 24000, 2);
  EXPECT_NEAR(playedFrames(2.0f), normal / 2, 2);
  EXPECT_NEAR(playedFrames(0.5f), normal * 2, 2);
}

TEST_F(OfflineRender, NegativePitchPlaysBackwardsFromTheEnd) {
  VoiceId v = engine->CreateVoice();
  VoiceParams p;
  p.pitch = -1;
  // Start position 0 with a negative pitch means the clip's end, so the first frame heard is
  // 0.999.
  engine->Play(v, Ramp(1000, kRate), 0, 0, p);
  auto out = Render(1200);
  EXPECT_GT(out[0], 0.99f);
  for (int f = 1; f < 999; ++f) ASSERT_LT(out[2 * f], out[2 * (f - 1)]) << f;
  EXPECT_EQ(Peak(out, 1001), 0.0f);
  EXPECT_FALSE(engine->IsPlaying(v));
}

TEST_F(OfflineRender, DelayedStartStaysSilentForTheDelay) {
  VoiceId v = engine->CreateVoice();
  engine->Play(v, Constant(0.5f, 1000, kRate), 0, 0.01, {});
  auto out = Render(2000);
  EXPECT_TRUE(engine->IsPlaying(v) == false);
  EXPECT_EQ(Peak(std::span<const float>(out).subspan(0, 2 * 480)), 0.0f);
  // All 1000 frames still sound, so the delay shifts the clip and cuts nothing off.
  EXPECT_EQ(SoundingFrames(out), 1000);
  EXPECT_NE(out[2 * 480], 0.0f);
}

TEST_F(OfflineRender, PositionFollowsPlaybackWrapsOnLoopAndSeeks) {
  VoiceId v = engine->CreateVoice();
  VoiceParams p;
  p.loop = true;
  engine->Play(v, Constant(0.5f, 1000, kRate), 0, 0, p);
  EXPECT_EQ(engine->Position(v), 0);
  Render(700);
  EXPECT_EQ(engine->Position(v), 700);
  Render(700);
  // 1400 frames into a 1000-frame loop is position 400.
  EXPECT_EQ(engine->Position(v), 400);
  engine->Seek(v, 100);
  EXPECT_EQ(engine->Position(v), 100);  // before the mixer applied it
  Render(50);
  EXPECT_EQ(engine->Position(v), 150);
  engine->Stop(v);
  // Stop shows at once on this side, before another block is rendered.
  EXPECT_FALSE(engine->IsPlaying(v));
  EXPECT_EQ(Peak(Render(100)), 0.0f);
  EXPECT_EQ(engine->Position(v), 0);
}

TEST_F(OfflineRender, SeekAfterRunningOutSetsTheNextStart) {
  VoiceId v = engine->CreateVoice();
  auto clip = Ramp(1000, kRate);
  engine->Play(v, clip, 0, 0, {});
  Render(1200);
  ASSERT_FALSE(engine->IsPlaying(v));
  engine->Seek(v, 500);
  EXPECT_EQ(engine->Position(v), 500);
  // The ended voice kept the position it was sent to; frame 500 of the ramp is 0.5.
  engine->Play(v, clip, engine->Position(v), 0, {});
  auto out = Render(10);
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
}

TEST_F(OfflineRender, StereoClipKeepsItsChannelsAndGainsPan) {
  std::vector<float> s(2000);
  for (size_t i = 0; i < s.size(); i += 2) {
    s[i] = 0.5f;
    s[i + 1] = -0.25f;
  }
  VoiceId v = engine->CreateVoice();
  engine->Play(v, AudioClip::FromSamples("st", 2, kRate, s), 0, 0, {1, false, 1.0f, 0.5f, 0});
  auto out = Render(500);
  // Index 200 is the left sample of frame 100. The right one is -0.25 times its gain of 0.5, or
  // -0.125.
  EXPECT_FLOAT_EQ(out[200], 0.5f);
  EXPECT_FLOAT_EQ(out[201], -0.125f);
}

TEST_F(OfflineRender, ReleasedVoiceHandleGoesStale) {
  VoiceId v = engine->CreateVoice();
  engine->Play(v, Constant(0.5f, 1000, kRate), 0, 0, {});
  engine->ReleaseVoice(v);
  EXPECT_FALSE(engine->IsValid(v));
  engine->Play(v, Constant(0.5f, 1000, kRate), 0, 0, {});  // ignored
  EXPECT_EQ(Peak(Render(100)), 0.0f);
  VoiceId again = engine->CreateVoice();
  // The slot is reused but the ids differ, so the old handle cannot reach the new voice.
  EXPECT_EQ(again.index, v.index);
  EXPECT_NE(again, v);
}

TEST_F(OfflineRender, CommandFloodBeyondTheQueueKeepsOrder) {
  VoiceId v = engine->CreateVoice();
  engine->Play(v, Constant(1.0f, kRate, kRate), 0, 0, {});
  // Nothing is rendered during the flood, so commands pile up. The last one sent must still be the
  // one that holds.
  for (int i = 0; i < 10000; ++i) {
    float g = float(i % 100) / 100.0f;
    engine->SetParams(v, {1, false, g, g, 0});
  }
  engine->SetParams(v, {1, false, 0.25f, 0.25f, 0});
  auto out = Render(1024);
  // Frame 1000 lies well past the ramp to the new level.
  EXPECT_FLOAT_EQ(out[2 * 1000], 0.25f);
  EXPECT_EQ(engine->backlog(), 0u);
}

TEST_F(OfflineRender, UnloadedClipPlaysNothing) {
  VoiceId v = engine->CreateVoice();
  engine->Play(v, nullptr, 0, 0, {});
  EXPECT_FALSE(engine->IsPlaying(v));
  EXPECT_EQ(Peak(Render(100)), 0.0f);
}

}  // namespace
}  // namespace boxer

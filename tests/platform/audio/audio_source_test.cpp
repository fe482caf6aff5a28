// AudioSource, AudioListener and mixer assets as the game uses them: built from
// content, stepped in whole frames, and heard through an offline device.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/offline_audio_device.h"
#include "platform/core/transform.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

// Runs scene-built sources against the audio system installed in the test's own engine. Tests of
// timing step the world and read the source's position; tests of loudness call Listen first,
// before starting a source, and then measure the rendered buffers.
class AudioSourceTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterAudioTypes(r);
    InstallAudio(engine());
  }
  std::string ContentDir() const override { return std::string(BOXER_TEST_DIR) + "/content"; }

  /// Swaps the null device for one the test renders by hand.
  OfflineAudioDevice& Listen() {
    auto dev = std::make_unique<OfflineAudioDevice>(48000);
    // Ownership moves to the audio system on the next line, so the raw pointer is taken first. The
    // returned reference holds only while that device stays in use.
    OfflineAudioDevice* raw = dev.get();
    AudioSystem::Get().UseDevice(std::move(dev));
    return *raw;
  }

  // Needs a loaded scene with an object of this name that carries an AudioSource.
  AudioSource& Source(const char* name) { return *Find(name)->GetComponent<AudioSource>(); }

  // Samples are interleaved left, right, so a stride of 2 from index 0 or 1 stays on one ear. The
  // absolute value counts negative swings too, and an empty buffer gives 0.
  static float Peak(std::span<const float> buf, int channel) {
    float p = 0;
    for (size_t i = size_t(channel); i < buf.size(); i += 2) p = std::max(p, std::fabs(buf[i]));
    return p;
  }
};

// The ears sit at the origin. Fx is flat, plays once and goes through the SFX group; Side is fully
// positional, 4 units to the right, and loops so that it keeps sounding through several renders.
// Neither starts by itself, which leaves the moment of Play to each test.
const char* kScene = R"({"objects": [
  {"id": "ears", "name": "Ears", "components": [{"type": "AudioListener"}]},
  {"id": "fx", "name": "Fx", "components": [{"type": "AudioSource", "playOnAwake": false,
    "clip": {"asset": "audio/tone.wav"},
    "outputAudioMixerGroup": {"mixer": {"asset": "audio/test_mixer.json"}, "group": "SFX"}}]},
  {"id": "side", "name": "Side", "transform": {"position": [4, 0, 0]},
   "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true,
    "spatialBlend": 1, "clip": {"asset": "audio/tone.wav"}}]}
]})";

TEST_F(AudioSourceTest, PlaysOutInGameTimeAndEnds) {
  ASSERT_EQ(LoadSceneText(kScene), "");
  AudioSource& fx = Source("Fx");
  ASSERT_NE(fx.clip(), nullptr);
  EXPECT_FLOAT_EQ(fx.clip()->length(), 0.5f);
  EXPECT_FALSE(fx.isPlaying());
  fx.Play();
  EXPECT_TRUE(fx.isPlaying());
  StepSeconds(0.25f);
  EXPECT_NEAR(fx.time(), 0.25f, 0.02f);
  // 0.25 + 0.3 s passes the clip's 0.5 s, so the source stops by itself and its position returns
  // to zero.
  StepSeconds(0.3f);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.timeSamples(), 0);
}

TEST_F(AudioSourceTest, SetTimeBeforePlayStartsThereAndStopRewinds) {
  ASSERT_EQ(LoadSceneText(kScene), "");
  AudioSource& fx = Source("Fx");
  // Positions count the clip's own samples, not the device's: 6000 samples are 0.25 s of this
  // clip, so another 0.1 s of play reads 0.35.
  fx.SetTimeSamples(6000);
  EXPECT_EQ(fx.timeSamples(), 6000);
  fx.Play();
  StepSeconds(0.1f);
  EXPECT_NEAR(fx.time(), 0.35f, 0.02f);
  fx.Stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.time(), 0.0f);
}

TEST_F(AudioSourceTest, ExposedParameterLevelReachesTheOutput) {
  ASSERT_EQ(LoadSceneText(kScene), "");
  OfflineAudioDevice& out = Listen();
  AudioSource& fx = Source("Fx");
  auto mixer = fx.outputAudioMixerGroup().mixer;
  ASSERT_NE(mixer, nullptr);
  fx.Play();
  // The level before the change is the reference. Dividing by it below cancels the tone's own
  // amplitude and leaves only the mixer's gain. All the renders together stay well within the
  // half-second clip, so the sound cannot end in between.
  float full = Peak(out.Render(2400), 0);
  ASSERT_NEAR(full, 0.5f, 0.01f);
  ASSERT_TRUE(mixer->SetFloat("Sound FX Volume", -35));
  out.Render(256);  // the level glides over one block
  float quiet = Peak(out.Render(2400), 0);
  // -35 dB is a factor of about 0.0178, and the tolerance is 1% of that rather than a fixed
  // amount, which would be too loose for so small a value.
  float expected = std::pow(10.0f, -35.0f / 20.0f);
  EXPECT_NEAR(quiet / full, expected, 0.01f * expected);
}

TEST_F(AudioSourceTest, PositionalSourceIsPannedFromTheListenerAndFollowsIt) {
  ASSERT_EQ(LoadSceneText(kScene), "");
  OfflineAudioDevice& out = Listen();
  AudioSource& side = Source("Side");
  side.Play();
  auto heard = out.Render(2400);
  EXPECT_LT(Peak(heard, 0), 0.01f);              // hard right: nothing in the left ear
  EXPECT_NEAR(Peak(heard, 1), 0.5f / 4, 0.01f);  // 4 units away: a quarter of the level
  // Crossing to the other side at half the distance must swap the ears and double the level, from
  // 0.125 to 0.25.
  Find("Side")->transform().SetPosition({-2, 0, 0});
  Step();  // the audio system moves positional voices once a frame
  // This block is thrown away so that the change of level and pan has settled before measuring.
  out.Render(256);
  heard = out.Render(2400);
  EXPECT_NEAR(Peak(heard, 0), 0.5f / 2, 0.01f);
  EXPECT_LT(Peak(heard, 1), 0.01f);
}

TEST_F(AudioSourceTest, DisablingSilencesAndPlayOnAwakeStartsOnEnable) {
  ASSERT_EQ(LoadSceneText(kScene), "");
  OfflineAudioDevice& out = Listen();
  AudioSource& fx = Source("Fx");
  fx.Play();
  fx.SetEnabled(false);
  EXPECT_FALSE(fx.isPlaying());
  // Exactly zero, not just quiet: a disabled source must add nothing to the output.
  EXPECT_EQ(Peak(out.Render(1000), 0), 0.0f);
  fx.Play();  // refused while disabled
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(log().Contains("cannot play while disabled"));
  // The scene turned this flag off, so it is set while the source is still disabled; enabling is
  // then what starts the sound, with no call to Play.
  fx.SetPlayOnAwake(true);
  fx.SetEnabled(true);
  EXPECT_TRUE(fx.isPlaying());
}

TEST_F(AudioSourceTest, CopiesKeepTheirSettingsAndPlayOnTheirOwnVoice) {
  ASSERT_EQ(LoadSceneText(kScene), "");
  AudioSource& fx = Source("Fx");
  // Set before copying, so the copy must carry a value changed at run time and not just the one
  // from the scene.
  fx.SetPitch(2);
  AudioSource* copy = Instantiate(fx);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip(), fx.clip());
  EXPECT_EQ(copy->pitch(), 2.0f);
  EXPECT_EQ(copy->outputAudioMixerGroup(), fx.outputAudioMixerGroup());
  fx.Play();
  copy->Play();
  StepSeconds(0.1f);
  // At pitch 2 the clip runs twice as fast, so 0.1 s of game time moves 0.2 s through it. That is
  // short of the 0.5 s end, so the copy is still playing when the original is stopped.
  EXPECT_NEAR(copy->time(), 0.2f, 0.02f);
  fx.Stop();
  EXPECT_TRUE(copy->isPlaying());
}

// Covers a sound that cannot be decoded, a missing file, a group the mixer lacks, a mixer whose
// own tree is invalid and an incomplete group reference. For the broken mixer, the reason found
// while building its tree must come through in the scene's errors.
TEST_F(AudioSourceTest, BrokenAudioContentIsReportedWithFileAndPlace) {
  struct Case {
    const char* what;
    const char* component;
    const char* expected;
  } cases[] = {
      {"bad sound file", R"({"type": "AudioSource", "clip": {"asset": "audio/cut.wav"}})",
       "sound \"audio/cut.wav\": RIFF header: declares 24044 bytes but the file holds 30"},
      {"missing sound file", R"({"type": "AudioSource", "clip": {"asset": "audio/none.wav"}})",
       "missing asset \"audio/none.wav\""},
      {"unknown group",
       R"({"type": "AudioSource", "outputAudioMixerGroup":
           {"mixer": {"asset": "audio/test_mixer.json"}, "group": "Voice"}})",
       "mixer \"audio/test_mixer.json\" has no group \"Voice\""},
      {"broken mixer",
       R"({"type": "AudioSource", "outputAudioMixerGroup":
           {"mixer": {"asset": "audio/two_roots.json"}, "group": "Master"}})",
       "groups[1].parent: second root group 'Other'"},
      {"group without mixer",
       R"({"type": "AudioSource", "outputAudioMixerGroup": {"group": "SFX"}})",
       "needs both \"mixer\" and \"group\""},
  };
  for (const Case& c : cases) {
    // Wraps the component in the smallest scene that can hold it, so the faulty part is the only
    // thing to report. LoadSceneText returns the error text, which is empty on success.
    std::string scene = std::string(R"({"objects": [{"id": "a", "name": "A", "components": [)") +
                        c.component + "]}]}";
    std::string errors = LoadSceneText(scene, "bad_scene.json");
    EXPECT_NE(errors.find(c.expected), std::string::npos) << c.what << ":\n" << errors;
  }
}

}  // namespace
}  // namespace boxer

/*
 * Plays short constant-level clips through the game's sound manager in a stepped world and checks
 * what happens to its units. Playing a definition takes the front unit of the idle queue or makes
 * a new one, and a stop or the end of the clip sends it back, so the tests read both lists as well
 * as each unit's volume, pitch and position. Time is counted in steps of a sixtieth of a second,
 * so 30 steps are half a second. Two tests install an offline device before they first ask for the
 * manager, and check rendered samples too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_world.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/offline_audio_device.h"
#include "platform/core/transform.h"

namespace boxer::test {
namespace {

class AudioManagerTest : public AudioWorld {};

TEST_F(AudioManagerTest, InstanceIsMadeOnceFromTheResourceAndSurvivesSceneLoads) {
  AudioManager* m = AudioManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(AudioManager::Instance(), m);
  EXPECT_EQ(AudioManager::instance.Get(), m);
  ASSERT_NE(m->playingArea.Get(), nullptr);
  ASSERT_NE(m->idleArea.Get(), nullptr);
  EXPECT_TRUE(m->soundFxMixerGroup.IsSet());
  // Surviving a load is judged by where the object lives: in the persistent scene, apart from the
  // active one.
  EXPECT_EQ(&m->gameObject().scene(), &engine().scenes().persistentScene());
}

TEST_F(AudioManagerTest, PoolReusesTheLongestIdleUnitAndGrowsOnlyWhenEmpty) {
  AudioManager& m = Manager();
  auto sound = Sound(0.1f);
  AudioUnit* a = m.Play(sound);
  // No step or stop has come between, so the first unit is still busy and a second must be made.
  AudioUnit* b = m.Play(sound);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(m.audioUnits.size(), 2u);
  EXPECT_EQ(&a->transform().parent()->gameObject(), &m.playingArea->gameObject());
  // Without a fade-out a stop finishes at once: both units are idle before any frame is stepped.
  a->Stop();
  b->Stop();
  ASSERT_EQ(m.idleAudioUnits.size(), 2u);
  EXPECT_EQ(m.idleAudioUnits.front().Get(), a);  // finished first, idle longest
  EXPECT_EQ(a->transform().parent(), m.idleArea.Get());
  EXPECT_FALSE(a->AudioSource()->enabled());

  EXPECT_EQ(m.Play(sound), a);
  EXPECT_EQ(m.Play(sound), b);
  AudioUnit* c = m.Play(sound);  // pool empty: a third unit joins
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(m.audioUnits.size(), 3u);
  EXPECT_EQ(m.Play(std::shared_ptr<const AudioData>()), nullptr);
  EXPECT_EQ(m.audioUnits.size(), 3u);  // a missing definition takes no unit
}

// A random start picks any sample of the clip, spread over the whole of it; a
// definition without one always starts at the first sample.
TEST_F(AudioManagerTest, ARandomStartPositionIsAnySampleOfTheClip) {
  AudioManager& m = Manager();
  auto random = Sound(1);  // 8,000 samples
  random->randomStartPos = true;
  auto plain = Sound(1);
  std::vector<int> starts;
  for (int i = 0; i < 200; ++i) {
    AudioUnit* u = m.Play(random);
    ASSERT_NE(u, nullptr);
    starts.push_back(u->AudioSource()->timeSamples());
    u->Stop();
    // The stop above put the only unit back, so this play reuses it. Finding 0 here also shows
    // that the random start of the play before does not carry over.
    AudioUnit* p = m.Play(plain);
    EXPECT_EQ(p->AudioSource()->timeSamples(), 0);
    p->Stop();
  }
  auto [low, high] = std::minmax_element(starts.begin(), starts.end());
  EXPECT_GE(*low, 0);
  EXPECT_LT(*high, 8000);
  // Each draw has a 400 in 8,000 chance, 5%, of landing here. All 200 miss with odds of 0.95^200,
  // about 1 in 28,000, so a failure is hardly ever bad luck.
  EXPECT_LT(*low, 400);  // 200 uniform draws reach both ends of the clip
  EXPECT_GT(*high, 7600);
  std::sort(starts.begin(), starts.end());
  // Counting distinct values needs the sorted order. About 2.5 equal pairs are expected among 200
  // draws from 8,000, so a few repeats are allowed for.
  EXPECT_GT(std::unique(starts.begin(), starts.end()) - starts.begin(), 190);
}

TEST_F(AudioManagerTest, WithoutRecyclingEveryPlayMakesAndEveryFinishDestroys) {
  AudioManager& m = Manager();
  m.enableRecycle = false;
  auto sound = Sound(0.1f);
  // Held by Ref, not by plain pointer, because the unit is destroyed later and a Ref can then be
  // tested.
  Ref<AudioUnit> a(m.Play(sound));
  Ref<AudioUnit> b(m.Play(sound));
  a->Stop();
  Step();
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(m.idleAudioUnits.empty());
  Ref<AudioUnit> c(m.Play(sound));
  EXPECT_NE(c, a);
  EXPECT_EQ(m.audioUnits.size(), 3u);  // the destroyed one stays listed
  StepSeconds(0.2f);                   // scheduled finishes destroy too
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
}

TEST_F(AudioManagerTest, VolumeSettingsMapToDecibelsOfBothParameters) {
  AudioManager& m = Manager();
  auto& mixer = *m.audioMixer;
  auto level = [&](const char* p) {
    // Starts at a value that no check below expects, so a failed read cannot pass for a level.
    float db = 1;
    EXPECT_TRUE(mixer.GetFloat(p, db)) << p;
    return db;
  };
  m.SetMusicVolume(0.5f);
  // The scale is linear in decibels, from -70 at 0 to 0 at 1: -70 + 70 * 0.5 = -35.
  EXPECT_FLOAT_EQ(level("Music Volume"), -35);
  EXPECT_FLOAT_EQ(level("Overlay Music Volume"), -35);
  m.SetSfxVolume(2);
  // The setting reads back as given; the limit to 0..1 shows in the decibels alone, where 2 gives
  // the level of 1 and, below, -1 gives the level of 0.
  EXPECT_FLOAT_EQ(m.SfxVolume(), 2);
  EXPECT_FLOAT_EQ(level("Sound FX Volume"), 0);
  EXPECT_FLOAT_EQ(level("UI Volume"), 0);
  m.SetEnvVolume(-1);
  EXPECT_FLOAT_EQ(level("Env Volume"), -70);
  EXPECT_FLOAT_EQ(level("Music Volume"), -35);  // each setting leaves the others alone
}

TEST_F(AudioManagerTest, NextAudioIdCountsFromOne) {
  AudioManager& m = Manager();
  EXPECT_EQ(m.NextAudioID(), 1);
  EXPECT_EQ(m.NextAudioID(), 2);
  EXPECT_EQ(m.NextAudioID(), 3);
}

TEST_F(AudioManagerTest, PlayQueueAcceptsOneBeyondItsLimitAndSpacesPlays) {
  AudioManager& m = Manager();
  // A request is dropped once more than this many wait: 0, 1 and 2 waiting let the next one in, 3
  // do not.
  m.playQueueMaxLength = 2;
  m.playQueueGap = 0.1f;
  auto sound = Sound(1);
  m.PlayQueued({1, 2, 3}, sound, 0.5f);
  m.PlayQueued({4, 5, 6}, sound, 1);
  m.PlayQueued({7, 8, 9}, sound, 1);  // two waiting: still accepted
  m.PlayQueued({0, 0, 0}, sound, 1);  // three waiting: dropped
  ASSERT_EQ(m.playQueue.size(), 3u);
  EXPECT_EQ(m.playQueue[0].pos, (Vector2{1, 2}));

  // New units can stand for starts because each sound lasts 60 frames and the test ends after 25,
  // so none is free for reuse. The counts are read at frames 5, 7, 11 and 25, around starts due
  // near 6, 12 and 18.
  size_t before = m.audioUnits.size();
  Step(5);  // the first request waits a whole gap too (6 frames)
  EXPECT_EQ(m.audioUnits.size(), before);
  Step(2);
  ASSERT_EQ(m.audioUnits.size(), before + 1);
  AudioUnit* first = m.audioUnits.back().Get();
  EXPECT_EQ(first->Position(), (Vector3{1, 2, 0}));  // z is not kept
  EXPECT_FLOAT_EQ(first->Volume(), 0.5f);
  Step(4);  // one start per gap, never two in a frame
  EXPECT_EQ(m.audioUnits.size(), before + 1);
  Step(14);
  EXPECT_EQ(m.audioUnits.size(), before + 3);
  EXPECT_TRUE(m.playQueue.empty());
}

TEST_F(AudioManagerTest, ScheduledFinishWaitsForTheWholeClipAtItsSpeed) {
  AudioManager& m = Manager();
  struct Case {
    const char* what;
    float delay, pitch;
    int frames;  // 60 frames a second
  } cases[] = {
      {"plain", 0, 1, 60},        {"delayed", 0.5f, 1, 90}, {"half speed", 0, 0.5f, 120},
      {"double speed", 0, 2, 30}, {"backwards", 0, -2, 30},
  };
  for (const Case& c : cases) {
    auto sound = Sound(1);
    sound->delay = {c.delay, c.delay};
    sound->pitch = c.pitch;
    AudioUnit* unit = m.Play(sound);
    // Frames are 60 * (delay + length / |pitch|): delayed is 60 * 1.5 = 90, half speed 60 * 1 /
    // 0.5 = 120, and backwards 60 * 1 / 2 = 30. One frame either way allows for rounding in the
    // summed time.
    EXPECT_NEAR(FramesUntilIdle(unit), c.frames, 1) << c.what;
  }
  auto still = Sound(1);
  still->pitch = 0;
  AudioUnit* unit = m.Play(still);
  EXPECT_EQ(FramesUntilIdle(unit, 300), -1);  // pitch 0 never finishes by itself
  unit->Stop();
  EXPECT_TRUE(IsIdle(unit));
}

TEST_F(AudioManagerTest, FadeInRaisesTheFactorWithElapsedTime) {
  auto dev = std::make_unique<OfflineAudioDevice>(48000);
  // Taken before the move, which leaves dev empty; the device itself stays where it is, owned by
  // the audio system.
  OfflineAudioDevice& out = *dev;
  AudioSystem::Get().UseDevice(std::move(dev));
  AudioManager& m = Manager();
  auto sound = Sound(2);
  sound->fade = {0.5f, 0};
  AudioUnit* unit = m.Play(sound);
  EXPECT_FLOAT_EQ(unit->Volume(), 0);  // opens from silence, not one block at full level
  for (float s : out.Render(256)) ASSERT_EQ(s, 0.0f);
  Step(6);
  EXPECT_NEAR(unit->Volume(), 0.1f / 0.5f, 1e-4f);
  Step(12);
  EXPECT_NEAR(unit->Volume(), 0.3f / 0.5f, 1e-4f);
  // Now 0.8 s in, well past the 0.5 s fade. One frame adds 1/30 to the volume, so the last value
  // set lies within about 0.034 of 1.
  Step(30);
  EXPECT_LE(unit->Volume(), 1.0f);
  EXPECT_GT(unit->Volume(), 0.95f);  // holds the last value set, short of 1
}

TEST_F(AudioManagerTest, StopOfALoopWithFadeOutLowersItLinearlyThenFinishes) {
  AudioManager& m = Manager();
  auto sound = Sound(0.25f);
  sound->loop = true;
  sound->fade = {0, 1};
  AudioUnit* unit = m.Play(sound);
  StepSeconds(2);
  EXPECT_TRUE(unit->IsPlaying());  // a loop plays on by itself
  unit->Stop();
  // With a fade-out, a stop only begins the fade; the unit goes idle when the full second has run.
  EXPECT_TRUE(unit->IsPlaying());
  Step(30);
  EXPECT_NEAR(unit->Volume(), 0.5f, 1e-3f);
  Step(15);
  EXPECT_NEAR(unit->Volume(), 0.25f, 1e-3f);
  EXPECT_FALSE(IsIdle(unit));
  EXPECT_NEAR(FramesUntilIdle(unit), 15, 1);
  EXPECT_FALSE(unit->IsPlaying());
}

TEST_F(AudioManagerTest, NearTheEndAFadeOutBeginsByItself) {
  AudioManager& m = Manager();
  auto sound = Sound(1);
  sound->fade = {0, 0.3f};
  AudioUnit* unit = m.Play(sound);
  Step(36);  // 0.4 s left
  EXPECT_FLOAT_EQ(unit->Volume(), 1);
  // The fade begins 0.3 s before the end, at frame 42. Frame 48 is 0.1 s into it, so the volume is
  // near 1 - 0.1 / 0.3 = 0.67.
  Step(12);  // 0.2 s left: fading for about 0.1 s
  EXPECT_LT(unit->Volume(), 0.8f);
  EXPECT_GT(unit->Volume(), 0.5f);
}

TEST_F(AudioManagerTest, ReusedUnitKeepsItsLastCallersPitchFactor) {
  AudioManager& m = Manager();
  auto sound = Sound(1);
  AudioUnit* unit = m.Play(sound);
  unit->SetPitch(2);
  EXPECT_FLOAT_EQ(unit->AudioSource()->pitch(), 2);
  unit->Stop();
  sound->pitch = 0.75f;
  ASSERT_EQ(m.Play(sound), unit);
  EXPECT_FLOAT_EQ(unit->Pitch(), 2);
  // The source gets the definition's pitch times the unit's factor, 0.75 * 2. Recycling leaves the
  // factor alone, so a caller who needs 1 has to set it.
  EXPECT_FLOAT_EQ(unit->AudioSource()->pitch(), 1.5f);
}

TEST_F(AudioManagerTest, UnitFollowsItsTargetUntilItFinishes) {
  AudioManager& m = Manager();
  GameObject* runner = GameObject::Create("Runner");
  AudioUnit* unit = m.Play(Sound(0.5f));
  unit->SetTarget(&runner->transform());
  runner->transform().SetPosition({3, 0, 1});
  Step();
  EXPECT_EQ(unit->Position(), (Vector3{3, 0, 1}));
  FramesUntilIdle(unit);
  // Finishing clears the target and the id, so the next play does not inherit them.
  EXPECT_EQ(unit->Target(), nullptr);
  EXPECT_EQ(unit->id, -1);
}

TEST_F(AudioManagerTest, LoopingSoundStoppedWithFadeOutIsHeardRampingToSilence) {
  auto dev = std::make_unique<OfflineAudioDevice>(48000);
  OfflineAudioDevice& out = *dev;
  AudioSystem::Get().UseDevice(std::move(dev));
  AudioManager& m = Manager();
  auto sound = Sound(0.2f);
  sound->loop = true;
  sound->fade = {0, 0.5f};
  AudioUnit* unit = m.Play(sound);
  // Each call steps one frame and renders 800 samples, a sixtieth of a second at 48,000, which
  // keeps game and sound time together. The clip is constant, so the peak follows the gain.
  auto peak = [&] {
    Step();
    float p = 0;
    for (float s : out.Render(800)) p = std::max(p, std::fabs(s));
    return p;
  };
  float before = peak();
  EXPECT_GT(before, 0.3f);  // 0.5 through the effects group of the game's mixer
  unit->Stop();
  std::vector<float> peaks;
  for (int i = 0; i < 40; ++i) peaks.push_back(peak());
  for (size_t i = 1; i < peaks.size(); ++i) EXPECT_LE(peaks[i], peaks[i - 1] + 1e-4f) << i;
  // The fifteenth frame after the stop is 0.25 s into the 0.5 s fade, hence half the level; the
  // last ten of the 40 frames come after its end.
  EXPECT_NEAR(peaks[14], before * 0.5f, before * 0.08f);
  EXPECT_EQ(peaks.back(), 0.0f);
  EXPECT_TRUE(IsIdle(unit));
}

}  // namespace
}  // namespace boxer::test

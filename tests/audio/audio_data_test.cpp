/*
 * Checks how sounds are described, looked up and loaded, from single random draws up to playing
 * the game's own content. The first tests set fields on sound data by hand and draw from it many
 * times, judging the spread by its ends or its share. The next ones build small categories to
 * check lookup and loading. The last walks the manager's real category and plays each named sound.
 * The shared fixture supplies the clips, sounds, manager and log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_category.h"
#include "audio/audio_world.h"

namespace boxer::test {
namespace {

class AudioDataTest : public AudioWorld {
 protected:
  // Keeps the lowest and highest value seen. The bounds start the wrong way round, so the first
  // Add sets both.
  struct Range {
    float lo = 1e9f, hi = -1e9f;
    void Add(float v) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  };
};

TEST_F(AudioDataTest, DrawsStayInTheirRangesAndClampOnlyTheVolume) {
  // Each case gives the settings first, then the bounds expected from value plus or minus variant.
  // Volume is cut to 0..1: 0.9 with variant 0.3 reaches 1.2 and stops at 1.0. Pitch is not cut:
  // 0.2 with variant 0.5 goes down to -0.3. Delay is a plain range from x to y.
  struct Case {
    const char* what;
    float volume, volumeVariant, pitch, pitchVariant;
    Vector2 delay;
    float volLo, volHi, pitchLo, pitchHi, delayLo, delayHi;
  } cases[] = {
      {"no spread", 0.7f, 0, 1.3f, 0, {0, 0}, 0.7f, 0.7f, 1.3f, 1.3f, 0, 0},
      {"volume over 1 clamps", 1.5f, 0, 1, 0, {0.5f, 0.5f}, 1, 1, 1, 1, 0.5f, 0.5f},
      {"top clamps", 0.9f, 0.3f, 1, 0.5f, {0.1f, 0.4f}, 0.6f, 1.0f, 0.5f, 1.5f, 0.1f, 0.4f},
      {"bottom clamps", 0.1f, 0.3f, 0.2f, 0.5f, {0, 1}, 0.0f, 0.4f, -0.3f, 0.7f, 0, 1},
  };
  for (const Case& c : cases) {
    AudioData d;
    d.volume = c.volume;
    d.volumeVariant = c.volumeVariant;
    d.pitch = c.pitch;
    d.pitchVariant = c.pitchVariant;
    d.delay = c.delay;
    Range vol, pitch, delay;
    // Enough draws to come within 0.01 of both ends. The widest ranges span 1, so evenly spread
    // draws miss the last 0.01 at one end with a chance of 0.99 to the power 4000, which is
    // practically zero.
    for (int i = 0; i < 4000; ++i) {
      vol.Add(d.Volume());
      pitch.Add(d.Pitch());
      delay.Add(d.Delay());
    }
    // Draws cover the whole range (so the clamp is visible at the ends) and never leave it.
    EXPECT_NEAR(vol.lo, c.volLo, 0.01f) << c.what;
    EXPECT_NEAR(vol.hi, c.volHi, 0.01f) << c.what;
    EXPECT_GE(vol.lo, 0.0f) << c.what;
    EXPECT_LE(vol.hi, 1.0f) << c.what;
    EXPECT_NEAR(pitch.lo, c.pitchLo, 0.01f) << c.what;
    EXPECT_NEAR(pitch.hi, c.pitchHi, 0.01f) << c.what;
    EXPECT_NEAR(delay.lo, c.delayLo, 0.01f) << c.what;
    EXPECT_NEAR(delay.hi, c.delayHi, 0.01f) << c.what;
  }
}

TEST_F(AudioDataTest, ClipDrawsAmongTheClips) {
  AudioData d;
  // With no clips listed the draw gives null, so callers have to check for it.
  EXPECT_EQ(d.Clip(), nullptr);
  auto a = Clip(0.1f), b = Clip(0.1f);
  d.clips = {a};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(d.Clip(), a);
  d.clips = {a, b};
  int firsts = 0;
  for (int i = 0; i < 400; ++i) firsts += d.Clip() == a;
  // An even choice gives about 200 of 400, with a standard deviation of 10. The bounds lie five
  // deviations away, so a fair draw hardly ever fails while a lopsided one does.
  EXPECT_GT(firsts, 150);
  EXPECT_LT(firsts, 250);
}

TEST_F(AudioDataTest, CategoryLooksUpByNameAndIdWithoutMixingThem) {
  AudioCategory cat;
  auto first = Sound(0.1f), second = Sound(0.1f), named = Sound(0.1f);
  cat.audioDataList = {first, second};
  // This sound is only in the dictionary and the other two only in the list, so a lookup that
  // strayed into the wrong one would show: index 2 must be null although a third sound exists.
  cat.audioDataDictionary = {{"hit", named}};
  EXPECT_EQ(cat[0], first);
  EXPECT_EQ(cat[1], second);
  EXPECT_EQ(cat[-1], nullptr);
  EXPECT_EQ(cat[2], nullptr);
  EXPECT_EQ(cat["hit"], named);
  EXPECT_EQ(cat["miss"], nullptr);
  EXPECT_EQ(Manager().Play("no such sound"), nullptr);
}

TEST_F(AudioDataTest, CategoryLoadDecodesListedClipsOnlyOnce) {
  auto bytes = [] {
    std::vector<uint8_t> b = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A',  'V', 'E',
                              'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,    1,   0,
                              0x40, 0x1f, 0,   0,   0x80, 0x3e, 0, 0, 2,   0,    16,  0,
                              'd',  'a',  't', 'a', 4,    0,    0, 0, 0,   0x40, 0,   0x40};
    return b;
  };
  // Each call makes a new clip that is not decoded yet; the final false leaves that to a later
  // request, here the category's Load.
  auto lazy = [&] { return AudioClip::LoadFromMemory("lazy.wav", bytes(), false).value; };
  auto early = Sound(0.1f), late = Sound(0.1f);
  early->clips = {lazy()};
  late->clips = {lazy()};
  AudioCategory cat;
  cat.audioDataList = {early};
  cat.Load();
  EXPECT_EQ(early->clips[0]->loadState(), AudioDataLoadState::Loaded);
  cat.audioDataList.push_back(late);
  cat.Load();  // already loaded once: requests nothing, not even for the new entry
  EXPECT_EQ(late->clips[0]->loadState(), AudioDataLoadState::Unloaded);
}

TEST_F(AudioDataTest, EveryContentSoundLoadsAndPlays) {
  AudioManager& m = Manager();
  ASSERT_NE(m.category, nullptr);
  // The list and the dictionary must hold equally many sounds; only the counts are compared, not
  // the entries.
  EXPECT_EQ(m.category->audioDataList.size(), m.category->audioDataDictionary.size());
  for (const auto& [name, data] : m.category->audioDataDictionary) {
    ASSERT_NE(data, nullptr) << name;
    ASSERT_FALSE(data->clips.empty()) << name;
    for (const auto& clip : data->clips) {
      ASSERT_NE(clip, nullptr) << name;
      EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded) << name;
    }
    // Nothing is stopped between turns, so earlier sounds may still be playing when the next one
    // asks for a unit.
    AudioUnit* unit = m.Play(name);
    ASSERT_NE(unit, nullptr) << name;
    EXPECT_TRUE(unit->IsPlaying()) << name;
  }
  // The text after << is evaluated only when the check fails, and then the log has at least one
  // line, so front() is never called on an empty list.
  EXPECT_EQ(log().lines().size(), 0u) << log().lines().front().text;
}

}  // namespace
}  // namespace boxer::test

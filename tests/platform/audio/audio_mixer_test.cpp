/*
 * Checks the mixer's group tree and the positional gain calculation as plain functions, with no
 * engine, device or sound file. Mixer settings are built in memory and handed to
 * AudioMixer::Create, which either returns a mixer or gives null and a reason. A valid mixer is
 * then changed step by step, so later expectations depend on the volumes set before them. The
 * spatial test compares left and right gains with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/decibels.h"
#include "platform/audio/spatial.h"

namespace boxer {
namespace {

// A group is written as name, parent and volume in decibels, with an empty parent marking the
// root. An exposed parameter is its public name and the group it drives.
AudioMixerSettings Settings(std::vector<MixerGroupSettings> groups,
                            std::vector<ExposedParameterSettings> exposed = {}) {
  return {std::move(groups), std::move(exposed)};
}

// The "no root" groups also form a loop, yet the missing root is what gets reported. The "cycle"
// case therefore includes a valid Master, so that the ancestor check is reached.
TEST(AudioMixerGraph, RejectsMalformedTreesWithTheReason) {
  struct Case {
    const char* what;
    AudioMixerSettings settings;
    const char* expected;
  } cases[] = {
      {"no groups", Settings({}), "groups: a mixer needs at least its root group"},
      {"two roots", Settings({{"Master", "", 0}, {"Other", "", 0}}),
       "groups[1].parent: second root group 'Other'"},
      {"no root", Settings({{"A", "B", 0}, {"B", "A", 0}}), "groups: no root group"},
      {"unknown parent", Settings({{"Master", "", 0}, {"Music", "Musik", 0}}),
       "groups[1].parent: 'Musik' is not a group of this mixer"},
      {"duplicate", Settings({{"Master", "", 0}, {"Music", "Master", 0}, {"Music", "Master", 0}}),
       "groups[2].name: group 'Music' is defined twice"},
      {"cycle", Settings({{"Master", "", 0}, {"A", "B", 0}, {"B", "A", 0}}), "is its own ancestor"},
      {"empty name", Settings({{"", "", 0}}), "groups[0].name: empty group name"},
      {"exposed to nothing", Settings({{"Master", "", 0}}, {{"Music Volume", "Music"}}),
       "exposed[0].group: 'Music' is not a group of this mixer"},
      {"exposed twice", Settings({{"Master", "", 0}}, {{"V", "Master"}, {"V", "Master"}}),
       "exposed[1].name: parameter 'V' is exposed twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AudioMixer::Create("m", c.settings, error), nullptr) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

TEST(AudioMixerGraph, ParametersDriveGroupLevelsAndGainsMultiplyDownTheTree) {
  std::string error;
  auto m = AudioMixer::Create(
      "m",
      Settings({{"Music", "Master", -6}, {"Master", "", 0}, {"Overlay", "Music", 0}},
               {{"Music Volume", "Music"}}),
      error);
  ASSERT_NE(m, nullptr) << error;
  EXPECT_EQ(m->groupName(AudioMixer::kRoot), "Master");  // the root comes first whatever the order
  int overlay = m->FindGroup("Overlay");
  // Overlay adds 0 dB to Music's -6 and Master's 0. Decibels add along the path to the root, which
  // is the same as multiplying linear gains.
  EXPECT_NEAR(m->EffectiveGain(overlay), DbToLinear(-6), 1e-6f);
  EXPECT_TRUE(m->SetFloat("Music Volume", -35));
  float db = 0;
  EXPECT_TRUE(m->GetFloat("Music Volume", db));
  EXPECT_FLOAT_EQ(db, -35);
  m->SetGroupVolume(AudioMixer::kRoot, -10);
  // -35 from the parameter, -10 from the root and 0 of its own make -45 dB.
  EXPECT_NEAR(m->EffectiveGain(overlay), DbToLinear(-45), 1e-6f);
  EXPECT_FALSE(m->SetFloat("Nope", 0));
  EXPECT_FALSE(m->GetFloat("Nope", db));
  // Clearing drops the override and brings back the -6 dB from the settings.
  EXPECT_TRUE(m->ClearFloat("Music Volume"));
  EXPECT_TRUE(m->GetFloat("Music Volume", db));
  EXPECT_FLOAT_EQ(db, -6);
  m->SetGroupVolume(overlay, -200);  // below silence
  // The sum of -216 dB would still be a tiny positive number if converted directly, so exact zero
  // shows that a floor cuts it to silence.
  EXPECT_EQ(m->EffectiveGain(overlay), 0.0f);
}

TEST(Spatial, DistanceRollsOffAndSidesPan) {
  ListenerPose l;
  l.present = true;
  struct Case {
    Vector3 pos;
    float blend;
    float left, right;
  } cases[] = {
      {{0, 0, 0.5f}, 1, 1, 1},                  // inside the minimum distance
      {{0, 0, 2}, 1, 0.5f, 0.5f},               // ahead, twice the minimum distance
      {{0, 0, 4000}, 1, 1 / 500.f, 1 / 500.f},  // beyond the maximum the level holds
      {{2, 0, 0}, 1, 0, 0.5f},                  // hard right
      {{-2, 0, 0}, 1, 0.5f, 0},                 // hard left
      {{2, 0, 0}, 0, 1, 1},                     // flat sound ignores position
      {{2, 0, 0}, 0.5f, 0.75f * std::cos(3.14159265f * 3 / 8) * 1.41421356f, 0.75f},
  };
  // Level falls as 1 / distance from 1 unit and stops falling at 500. In the last case half blend
  // mixes flat level 1 with 0.5 to give 0.75, and halves the pan: the left ear gets 0.75 *
  // cos(67.5 degrees) * sqrt(2), about 0.406, while the right keeps 0.75.
  for (const Case& c : cases) {
    StereoGain g = SpatialGains(c.pos, c.blend, l);
    EXPECT_NEAR(g.left, c.left, 1e-4f) << c.pos.x << "," << c.pos.z << " blend " << c.blend;
    EXPECT_NEAR(g.right, c.right, 1e-4f) << c.pos.x << "," << c.pos.z << " blend " << c.blend;
  }
  // With no listener there is nothing to measure from, so even a fully positional sound 100 units
  // away plays at full level in both ears.
  l.present = false;
  StereoGain g = SpatialGains({0, 0, 100}, 1, l);
  EXPECT_EQ(g.left, 1);
  EXPECT_EQ(g.right, 1);
}

}  // namespace
}  // namespace boxer

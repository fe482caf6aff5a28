// The level's music loop: one unit in the Music group, ducked under the end pages,
// and taken over (not started again) by the next level after a restart.
#include <gtest/gtest.h>

#include "audio/audio_world.h"
#include "audio/level_music.h"
#include "platform/audio/audio_source.h"
#include "run/run_events.h"

namespace boxer::test {
namespace {

class LevelMusicTest : public AudioWorld {
 protected:
  static std::shared_ptr<AudioData> Loop() {
    auto d = Sound(1);
    d->loop = true;
    d->mixerGroup = MixerGroup::Music;
    return d;
  }
  LevelMusic* Make(std::shared_ptr<AudioData> music) {
    auto* m = GameObject::Create("Sounds")->AddComponent<LevelMusic>();
    m->music = std::move(music);
    m->duckVolume = 0.25f;
    m->duckTime = 0.5f;
    return m;
  }
  /// The playing units of the manager that play data.
  std::vector<AudioUnit*> Playing(const std::shared_ptr<AudioData>& data) {
    std::vector<AudioUnit*> out;
    for (auto& r : Manager().audioUnits)
      if (AudioUnit* u = r.Get(); u && u->IsPlaying() && u->AudioData() == data) out.push_back(u);
    return out;
  }
};

TEST_F(LevelMusicTest, LoopsInTheMusicGroupAndSinksUnderAnEndPage) {
  auto loop = Loop();
  LevelMusic* music = Make(loop);
  Step();
  ASSERT_EQ(Playing(loop).size(), 1u);
  AudioUnit* unit = Playing(loop)[0];
  EXPECT_EQ(unit->AudioSource()->outputAudioMixerGroup(), Manager().bgmMixerGroup);
  StepSeconds(3);
  EXPECT_TRUE(unit->IsPlaying());
  EXPECT_FLOAT_EQ(unit->Volume(), 1);
  for (RunEventKind outcome : {RunEventKind::Win, RunEventKind::Death}) {
    RunEvents::Raise({.kind = outcome});
    Step(15);  // a quarter of a second: halfway down
    EXPECT_NEAR(unit->Volume(), 1 - 0.75f * 0.5f, 0.02f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(unit->Volume(), 0.25f);
    // A restart: the level and its music component go, the next level brings its own.
    Destroy(music->gameObject());
    Step();
    music = Make(loop);
    Step();
    EXPECT_EQ(Playing(loop).size(), 1u) << "the loop must not start twice";
    StepSeconds(1);
    EXPECT_FLOAT_EQ(unit->Volume(), 1);
  }
}

TEST_F(LevelMusicTest, AnotherLevelsMusicGivesWay) {
  auto first = Loop(), second = Loop();
  first->fade = {0, 0.2f};
  Make(first);
  Step();
  Make(second);
  Step();
  EXPECT_EQ(Playing(second).size(), 1u);
  StepSeconds(0.5f);  // the first one's fade-out
  EXPECT_TRUE(Playing(first).empty());
}

}  // namespace
}  // namespace boxer::test

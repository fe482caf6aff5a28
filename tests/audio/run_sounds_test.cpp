// Which sound each run event plays: every slot of RunSounds gets its own definition,
// so a swapped pair (a coin heard as a glove) shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "audio/audio_world.h"
#include "audio/run_sounds.h"
#include "run/run_events.h"

namespace boxer::test {
namespace {

// Tells sounds apart by the definition a playing unit holds, compared by pointer, so it needs a
// separate definition in each slot.
class RunSoundsTest : public AudioWorld {
 protected:
  /// Names of the slots whose definitions play just after raise().
  template <class F>
  std::vector<std::string> Heard(RunSounds& sounds, F raise) {
    // Holds the slots' addresses, so the comparison below sees what each slot contains at that
    // moment. A slot left out of this table could play without being reported.
    const std::map<std::string, std::shared_ptr<AudioData>*> slots = {
        {"coin", &sounds.coin},
        {"gloves", &sounds.gloves},
        {"trap", &sounds.trap},
        {"wallContact", &sounds.wallContact},
        {"wallPunch", &sounds.wallPunch},
        {"wallBreak", &sounds.wallBreak},
        {"bossReached", &sounds.bossReached},
        {"bossTap", &sounds.bossTap},
        {"bossHit", &sounds.bossHit},
        {"launch", &sounds.launch},
        {"floorLanding", &sounds.floorLanding},
        {"win", &sounds.win},
        {"death", &sounds.death}};
    AudioManager& m = Manager();
    // The one-second sounds of the case before are still playing after its 10 frames and would be
    // counted again. They have no fade-out, so they end here at once.
    for (auto& r : m.audioUnits)
      if (AudioUnit* u = r.Get(); u && u->IsPlaying()) u->Stop();
    raise();
    Step(10);  // a sixth of a second: what was queued has started too
    std::vector<std::string> heard;
    for (auto& r : m.audioUnits) {
      AudioUnit* u = r.Get();
      if (!u || !u->IsPlaying()) continue;
      // No break after a match: two slots sharing a definition would both be reported.
      for (auto& [name, slot] : slots)
        if (u->AudioData() == *slot) heard.push_back(name);
    }
    // Units are listed in no order that matters here, so names are sorted; expected lists must be
    // alphabetical too.
    std::sort(heard.begin(), heard.end());
    return heard;
  }
};

TEST_F(RunSoundsTest, EachEventPlaysItsOwnSlot) {
  auto* sounds = GameObject::Create("Sounds")->AddComponent<RunSounds>();
  // Each pass makes a new definition. One second outlasts the 10 frames stepped, so whatever
  // started is still playing when it is looked for.
  for (auto* slot :
       {&sounds->coin, &sounds->gloves, &sounds->trap, &sounds->wallContact, &sounds->wallPunch,
        &sounds->wallBreak, &sounds->bossReached, &sounds->bossTap, &sounds->bossHit,
        &sounds->launch, &sounds->floorLanding, &sounds->win, &sounds->death})
    *slot = Sound(1);
  struct Case {
    RunEvent event;
    std::vector<std::string> heard;
  };
  // A tap is the one event here with two sounds; start and restart must play none of the slots.
  const Case cases[] = {
      {{.kind = RunEventKind::Pickup, .pickup = PickupKind::Coin}, {"coin"}},
      {{.kind = RunEventKind::Pickup, .pickup = PickupKind::Gloves}, {"gloves"}},
      {{.kind = RunEventKind::Trap}, {"trap"}},
      {{.kind = RunEventKind::WallContact}, {"wallContact"}},
      {{.kind = RunEventKind::WallTick}, {"wallPunch"}},
      {{.kind = RunEventKind::WallBreak}, {"wallBreak"}},
      {{.kind = RunEventKind::BossReached}, {"bossReached"}},
      {{.kind = RunEventKind::Tap}, {"bossHit", "bossTap"}},
      {{.kind = RunEventKind::Launch}, {"launch"}},
      {{.kind = RunEventKind::FloorLanding}, {"floorLanding"}},
      {{.kind = RunEventKind::Win}, {"win"}},
      {{.kind = RunEventKind::Death}, {"death"}},
      {{.kind = RunEventKind::Start}, {}},
      {{.kind = RunEventKind::Restart}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Heard(*sounds, [&] { RunEvents::Raise(c.event); }), c.heard)
        << RunEventName(c.event.kind);
  // An empty slot is silent.
  sounds->coin = nullptr;
  // Empty also means that no other slot sounds in place of the missing one.
  EXPECT_TRUE(Heard(*sounds, [] {
                RunEvents::Raise({.kind = RunEventKind::Pickup, .pickup = PickupKind::Coin});
              }).empty());
}

}  // namespace
}  // namespace boxer::test

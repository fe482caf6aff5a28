// The first level as a player hears it: each run autoplayed with its whole sound
// captured, then the capture read back and measured where the run's events fell.
// Runs with the options page's switches off tell the music and the effects apart.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/modules.h"
#include "level/autoplay.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/wav_capture_device.h"
#include "platform/audio/wav_reader.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "run/run_events.h"
#include "ui/ui_button_switch.h"

namespace boxer {
namespace {

constexpr float kFrame = 1.0f / 60;
// Long enough after the outcome for the jingle or sting to end over the ducked music.
constexpr double kAfterOutcome = 3.5;

struct HeardEvent {
  RunEventKind kind;
  PickupKind pickup;
  int amount;
  double time;  // game seconds when raised
};

struct Capture {
  int rate = 0;
  std::vector<float> samples;  // interleaved stereo
  std::vector<HeardEvent> events;

  double seconds() const { return double(samples.size()) / 2 / rate; }
  /// RMS level in dBFS of both channels from a to b seconds.
  double Rms(double a, double b) const {
    size_t from = size_t(std::max(0.0, a) * rate) * 2;
    size_t to = std::min(samples.size(), size_t(std::max(0.0, b) * rate) * 2);
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
    return to > from && sum > 0 ? 10 * std::log10(sum / double(to - from)) : -200;
  }
  double Peak(double a = 0, double b = 1e9) const {
    size_t from = size_t(std::max(0.0, a) * rate) * 2;
    size_t to = std::min(samples.size(), size_t(std::max(0.0, b) * rate) * 2);
    float p = 0;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(samples[i]));
    return p > 0 ? 20 * std::log10(p) : -200;
  }
  double TimeOf(RunEventKind kind) const {
    for (const HeardEvent& e : events)
      if (e.kind == kind) return e.time;
    return -1;
  }
};

void Record(void* capture, const RunEvent& e) {
  static_cast<Capture*>(capture)->events.push_back({e.kind, e.pickup, e.amount, Time::time()});
}

// Turns an options switch as a press would, through the content's On/Off calls.
void TurnOff(Scene& scene, const char* name) {
  for (auto& g : scene.objects())
    if (g->name() == name)
      if (UIButtonSwitch* s = g->GetComponent<UIButtonSwitch>()) return s->SetState(false);
  ADD_FAILURE() << "no switch " << name;
}

// Plays the first level autoplayed in mode with the options' switches as given,
// on until a few seconds after the outcome (and through restarts).
Capture PlayLevel1(const std::string& mode, bool music, bool sound, int restarts = 0) {
  Capture c;
  // The test's name as well as the process id: under node every process has the
  // same id, and CTest runs these tests side by side.
  const std::string path = testing::TempDir() + std::to_string(getpid()) + "_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() +
                           "_level1_" + mode + (music ? "_music" : "") + (sound ? "_sound" : "") +
                           ".wav";
  EngineConfig config;
  config.contentDir = DefaultContentDir();
  config.echoLog = false;
  {
    Engine engine(config);
    SetUpModules(engine);
    auto device = std::make_unique<WavCaptureDevice>();
    WavCaptureDevice& capture = *device;
    std::string error;
    EXPECT_TRUE(capture.Open(path, error)) << error;
    AudioSystem::Get().UseDevice(std::move(device));
    EXPECT_TRUE(StartAutoplay(engine, mode, restarts, [](const std::string&) {}));
    RunListenerId listener = RunEvents::Current().Subscribe(&Record, &c);
    engine.scenes().SetBuildList({"scenes/level1.json"});
    EXPECT_EQ(engine.scenes().LoadSceneNow(0), "");
    if (!music) TurnOff(engine.scenes().activeScene(), "Music Switch");
    if (!sound) TurnOff(engine.scenes().activeScene(), "Sound Switch");
    double end = 1e9;
    for (int f = 0; f < 60 * 300 && Time::time() < end; ++f) {
      engine.Frame(kFrame);
      if (end > 1e8 && AutoplayFinished(engine)) end = Time::time() + kAfterOutcome;
    }
    RunEvents::Current().Unsubscribe(listener);
    EXPECT_TRUE(capture.Finish(error)) << error;
  }
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A capture is 14 MB: left behind, every run of the suite would add four.
  std::remove(path.c_str());
  WavInfo info;
  std::optional<LoadError> fault = ParseWav(bytes, info);
  EXPECT_FALSE(fault) << path << ": " << fault->Detail();
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.bitsPerSample, 16);
  c.rate = info.frequency;
  c.samples = DecodeWav(bytes, info);
  return c;
}

bool Sounds(RunEventKind kind) {
  return kind != RunEventKind::Start && kind != RunEventKind::Restart;  // their clicks are the UI's
}

// The window in which an event's sound is looked for: it starts with the block mixed in
// the frame that raised it.
double From(const HeardEvent& e) {
  return e.time - kFrame;
}
double To(const HeardEvent& e) {
  return e.time + 0.15;
}

TEST(RunSound, EveryEventOfTheFirstLevelIsHeardWhereItHappensOverMusicThatNeverStops) {
  std::map<std::string, int> heard;
  for (const char* mode : {"win", "lose"}) {
    SCOPED_TRACE(mode);
    Capture full = PlayLevel1(mode, true, true);
    Capture effects = PlayLevel1(mode, /*music=*/false, true);
    Capture music = PlayLevel1(mode, true, /*sound=*/false);
    Capture silent = PlayLevel1(mode, false, false);
    ASSERT_GT(full.seconds(), 10);
    EXPECT_NEAR(effects.seconds(), full.seconds(), 0.1);  // the switches do not change the run
    // Balanced: nothing clips, the loudest moment stays below -1 dBFS.
    EXPECT_LT(full.Peak(), -1.0);
    for (const HeardEvent& e : full.events) {
      if (!Sounds(e.kind)) continue;
      std::string kind = RunEventName(e.kind);
      if (e.kind == RunEventKind::Pickup) kind += std::string(" ") + PickupName(e.pickup);
      SCOPED_TRACE(kind + " at " + std::to_string(e.time));
      // The end's jingle and sting are music of their own; the rest are sound effects.
      const bool overlay = e.kind == RunEventKind::Win;
      const Capture& own = overlay ? music : effects;
      EXPECT_GT(own.Rms(From(e), To(e)), -35.0);
      // ...and they stand out over the music rather than hiding under it.
      if (!overlay) {
        EXPECT_GT(full.Rms(From(e), To(e)), music.Rms(From(e), To(e)) + 1.0);
      }
      ++heard[kind];
    }
    // The music: from the end of its fade-in to the outcome, no half second is silent.
    const double outcome =
        std::max(full.TimeOf(RunEventKind::Win), full.TimeOf(RunEventKind::Death));
    ASSERT_GT(outcome, 0);
    for (double t = 1.0; t + 0.5 < outcome; t += 0.5) ASSERT_GT(music.Rms(t, t + 0.5), -40.0) << t;
    // Under the end page it sinks: once the jingle or sting is over, at least 6 dB down.
    EXPECT_LT(music.Rms(outcome + 2.5, outcome + 3.4), music.Rms(outcome - 3, outcome - 0.5) - 6);
    // The switches mute what they name: with music off the stretch before the first
    // pickup or trap is silent, and with both off the whole run is.
    EXPECT_LT(effects.Peak(1.0, 3.2), -60.0);
    EXPECT_LT(silent.Peak(), -60.0);
  }
  std::vector<std::string> kinds = {"pickup coin", "pickup gloves"};
  for (RunEventKind k :
       {RunEventKind::Trap, RunEventKind::WallContact, RunEventKind::WallTick,
        RunEventKind::WallBreak, RunEventKind::BossReached, RunEventKind::Tap, RunEventKind::Launch,
        RunEventKind::FloorLanding, RunEventKind::Win, RunEventKind::Death})
    kinds.push_back(RunEventName(k));
  for (const std::string& kind : kinds)
    EXPECT_GT(heard[kind], 0) << kind << " never happened in the runs";
}

TEST(RunSound, PunchesOnAWallVaryFromOneToTheNext) {
  Capture effects = PlayLevel1("win", false, true);
  // Ten punches a second: neighbouring ticks must not sound alike sample for sample.
  std::vector<double> levels;
  for (const HeardEvent& e : effects.events)
    if (e.kind == RunEventKind::WallTick)
      levels.push_back(effects.Rms(e.time - kFrame, e.time + 0.08));
  ASSERT_GT(levels.size(), 20u);
  auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_GT(*hi - *lo, 3.0);
}

TEST(RunSound, TheMusicRunsOnThroughARestartAndRisesAgain) {
  Capture music = PlayLevel1("lose", true, false, /*restarts=*/1);
  const double death = music.TimeOf(RunEventKind::Death);
  const double restart = music.TimeOf(RunEventKind::Restart);
  ASSERT_GT(restart, death);
  for (double t = 1.0; t + 0.5 < music.seconds(); t += 0.5)
    ASSERT_GT(music.Rms(t, t + 0.5), -40) << t;
  // Ducked under the failure page, it is back at its level in the new run.
  EXPECT_NEAR(music.Rms(restart + 2, restart + 5), music.Rms(death - 4, death - 0.5), 3.0);
}

}  // namespace
}  // namespace boxer

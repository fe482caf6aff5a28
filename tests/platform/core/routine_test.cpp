#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/cadence.h"
#include "platform/core/frame_pool.h"
#include "platform/core/object_functions.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "probe.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

struct Runner : Component {
  std::vector<uint64_t> steps;  // frame numbers of each step
  Routine Waits(float scaled, int count) {
    for (int i = 0; i < count; ++i) {
      steps.push_back(Time::frameCount());
      co_await WaitForSeconds(scaled);
    }
    steps.push_back(Time::frameCount());
  }
  Routine RealWaits(float real, int count) {
    for (int i = 0; i < count; ++i) {
      steps.push_back(Time::frameCount());
      co_await WaitForSecondsRealtime(real);
    }
    steps.push_back(Time::frameCount());
  }
  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      steps.push_back(Time::frameCount());
      co_await NextFrame();
    }
  }
  Routine Named() {
    steps.push_back(1000);
    co_await WaitForSeconds(1);
    steps.push_back(2000);
  }
  int hits = 0;
  void Hit() { ++hits; }
  // A frame of its own size class, which no other routine here uses: its
  // scratch lives across the wait.
  std::vector<int> marks;
  Routine Large(float seconds, int mark) {
    uint8_t scratch[1200];
    std::memset(scratch, mark, sizeof scratch);
    co_await WaitForSeconds(seconds);
    marks.push_back(scratch[sizeof scratch - 1]);
  }
};

// Many routines woken in one frame, most waiting again alike: they keep
// the order they were made in, also when one of them starts a routine and
// stops two others (one already run this frame, one not yet); one that waits
// longer once (ending in a later bucket) comes after them from then on.
struct Chorus : Component {
  enum Kind { kFrame, kScaled, kReal };
  Kind kind = kFrame;
  uint64_t origin = 0;                  // frame count when the test began
  std::vector<std::vector<int>> heard;  // ids per frame since
  std::vector<RoutineHandle> voices;
  Routine Voice(int id) {
    for (;;) {
      const uint64_t frame = Time::frameCount() - origin;
      if (heard.size() <= frame) heard.resize(frame + 1);
      heard[frame].push_back(id);
      float seconds = 0.01f;  // less than a frame: due in every one
      if (frame == 3 && id == 10) {
        voices.push_back(StartCoroutine(Voice(40)));
        StopCoroutine(voices[20]);
        StopCoroutine(voices[5]);
      }
      if (frame == 3 && id == 30) seconds = 0.0165f;  // still less than a frame
      if (kind == kFrame)
        co_await NextFrame();
      else if (kind == kScaled)
        co_await WaitForSeconds(seconds);
      else
        co_await WaitForSecondsRealtime(seconds);
    }
  }
};

// Routines that stop and start one another at random while they wait,
// mostly alike: each steps on the first frame its wait has passed, and a
// stopped one never again.
struct Crowd : Component {
  struct Voice {
    double wake = -1;     // scaled time its wait ends at
    uint64_t made = 0;    // frame it began waiting in
    uint64_t last = 0;    // frame of its last step
    bool waited = false;  // its first step is due at once
    bool stopped = false;
    RoutineHandle handle;
  };
  const TimeState* clock = nullptr;
  uint32_t seed = 1;
  std::vector<Voice> voices;
  int faults = 0;  // steps taken too early, twice a frame, or after a stop
  uint32_t Next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  void Add() {
    const size_t id = voices.size();
    voices.push_back({});
    const RoutineHandle h = StartCoroutine(Sing(id));
    voices[id].handle = h;
  }
  Routine Sing(size_t id) {
    static constexpr float kWaits[] = {0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f,
                                       0.01f, 0.01f, 0.01f, 0.01f, 0.04f, 0.25f, 0.0f,  0.01f};
    for (;;) {
      const uint64_t frame = Time::frameCount();
      const double now = clock->time;
      Voice& v = voices[id];
      if (v.stopped || (v.waited && (frame <= v.made || now < v.wake || v.last == frame))) ++faults;
      v.last = frame;
      const uint32_t r = Next();
      // Stops in every other hundred frames, starts in between: then no wait
      // of a stopped routine is left behind, and routines woken together wait
      // on alike while the new ones join them.
      const bool stops = frame / 100 % 2 == 0;
      if (stops && r % 16 == 0) {
        Voice& other = voices[Next() % voices.size()];
        if (&other != &v) {
          other.stopped = true;
          StopCoroutine(other.handle);
        }
      } else if (!stops && r % 64 == 1 && voices.size() < 2000) {
        Add();  // its first step runs now, inside this one
      }
      const float seconds = kWaits[Next() % 16];
      voices[id].wake = now + seconds;
      voices[id].made = frame;
      voices[id].waited = true;
      co_await WaitForSeconds(seconds);
    }
  }
};

class RoutineTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterComponent<Runner>(r, "Runner")
        .Routine("Named", &Runner::Named)
        .Method("Hit", &Runner::Hit);
    RegisterComponent<Chorus>(r, "Chorus");
    RegisterComponent<Crowd>(r, "Crowd");
  }
  Runner* Make() { return GameObject::Create("r")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
  Runner* r = Make();
  Step(1);  // frame 1
  r->StartCoroutine(r->Waits(0.01f, 3));
  ASSERT_EQ(r->steps, (std::vector<uint64_t>{1}));
  Step(5);
  // 0.01 s waits at 60 frames per second end every frame: frames 2, 3, 4.
  EXPECT_EQ(r->steps, (std::vector<uint64_t>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, ZeroWaitStillYieldsToTheNextFrame) {
  Runner* r = Make();
  Step(1);
  r->StartCoroutine(r->Waits(0.0f, 2));
  Step(3);
  EXPECT_EQ(r->steps, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, WaitEndsOnTheFirstFrameItsTimeHasPassed) {
  Runner* r = Make();
  r->StartCoroutine(r->Waits(0.1f, 1));  // started at frame 0, time 0
  Step(5);                               // 0.0833 s
  EXPECT_EQ(r->steps.size(), 1u);
  Step(1);  // 0.1 s
  EXPECT_EQ(r->steps.size(), 2u);
}

// A wait of any length ends at its own time: one of ages (far past the
// wheel's range, beyond what an integer bucket number holds) is still
// waiting minutes later, while a wait of 20 s ends at 20 s.
TEST_F(RoutineTest, WaitsOfAnyLengthEndAtTheirTime) {
  Runner* ages = Make();
  Runner* twenty = Make();
  ages->StartCoroutine(ages->Waits(1e20f, 1));
  twenty->StartCoroutine(twenty->Waits(20, 1));
  StepSeconds(19.9f);
  EXPECT_EQ(twenty->steps.size(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(twenty->steps.size(), 2u);
  StepSeconds(120);
  EXPECT_EQ(ages->steps.size(), 1u);
}

// Beats of a cadence fall due one period after the last was due, whatever
// the frame rate: 0.01 s beats counted over one second of 30, 60 or 120
// frames a second make 100, and a frame never waits past its beat.
TEST_F(RoutineTest, ACadenceKeepsItsRateAtAnyFrameRate) {
  for (int fps : {30, 60, 90, 120}) {
    SCOPED_TRACE(fps);
    struct Beater : Component {
      int beats = 0;
      Routine Beat() {
        Cadence beat(0.01f);
        for (;;) {
          beats += beat.Due();
          co_await beat.Next();
        }
      }
    };
    engine().types();  // the component needs no registration to run code-made routines
    GameObject* g = GameObject::Create("beater");
    auto* b = g->AddComponent<Beater>();
    b->StartCoroutine(b->Beat());
    const int before = b->beats;
    StepSeconds(1.0f, 1.0f / fps);
    EXPECT_NEAR(b->beats - before, 100, 1);
    DestroyImmediate(*g);
  }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  Runner* scaled = Make();
  Runner* real = Make();
  Time::SetTimeScale(0);
  scaled->StartCoroutine(scaled->Waits(0.05f, 1));
  real->StartCoroutine(real->RealWaits(0.05f, 1));
  Step(10);
  EXPECT_EQ(scaled->steps.size(), 1u);
  EXPECT_EQ(real->steps.size(), 2u);
  Time::SetTimeScale(1);
  Step(4);
  EXPECT_EQ(scaled->steps.size(), 2u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveObjectsStartNone) {
  Runner* r = Make();
  r->StartCoroutine(r->Frames(100));
  Step(3);
  size_t before = r->steps.size();
  r->gameObject().SetActive(false);
  EXPECT_EQ(engine().routines().Count(), 0u);
  r->StartCoroutine(r->Frames(5));
  EXPECT_EQ(engine().routines().Count(), 0u);
  r->gameObject().SetActive(true);
  Step(3);
  EXPECT_EQ(r->steps.size(), before);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
  Runner* r = Make();
  r->StartCoroutine(r->Frames(10));
  r->SetEnabled(false);
  Step(3);
  EXPECT_EQ(r->steps.size(), 4u);
}

TEST_F(RoutineTest, StartAndStopByName) {
  Runner* r = Make();
  r->StartCoroutine("Named");
  EXPECT_EQ(r->steps, (std::vector<uint64_t>{1000}));
  r->StopCoroutine("Named");
  Step(120);
  EXPECT_EQ(r->steps, (std::vector<uint64_t>{1000}));
  r->StartCoroutine("NoSuch");
  EXPECT_TRUE(log().Contains("no routine named 'NoSuch'"));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  Runner* r = Make();
  r->StartCoroutine(r->Frames(100));
  Destroy(r->gameObject());
  Step(2);
  EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunOnScaledTimeAndCancel) {
  Runner* r = Make();
  r->Invoke("Hit", 0.1f);
  r->InvokeRepeating("Hit", 0.5f, 0.5f);
  EXPECT_TRUE(r->IsInvoking("Hit"));
  Step(6);  // 0.1 s
  EXPECT_EQ(r->hits, 1);
  Time::SetTimeScale(0);
  Step(60);
  EXPECT_EQ(r->hits, 1);
  Time::SetTimeScale(1);
  StepSeconds(1.0f);  // scaled time 1.1 s: repeats at 0.5 and 1.0
  EXPECT_EQ(r->hits, 3);
  r->CancelInvoke("Hit");
  StepSeconds(1.0f);
  EXPECT_EQ(r->hits, 3);
  EXPECT_FALSE(r->IsInvoking("Hit"));
}

TEST_F(RoutineTest, LongAndShortWaitsEndOnTheFirstFrameTheirTimeHasPassed) {
  // Waits past the timer's near range (16 s) and long frames alike.
  const float waits[] = {0.004f, 0.25f, 3.0f, 17.5f, 40.0f};
  std::vector<Runner*> runners;
  for (float w : waits) {
    Runner* r = Make();
    r->StartCoroutine(r->Waits(w, 1));
    runners.push_back(r);
  }
  std::vector<double> ended(runners.size(), -1);
  for (int frame = 0; frame < 3000; ++frame) {
    Step(1, frame % 7 == 0 ? 0.3f : 1.0f / 60.0f);
    for (size_t i = 0; i < runners.size(); ++i)
      if (ended[i] < 0 && runners[i]->steps.size() == 2) ended[i] = engine().time().time;
  }
  for (size_t i = 0; i < runners.size(); ++i) {
    EXPECT_GE(ended[i], waits[i]) << waits[i];
    EXPECT_LT(ended[i] - waits[i], 0.31) << waits[i];  // no later than the frame that passed it
  }
}

TEST_F(RoutineTest, RoutinesWokenTogetherKeepTheirOrder) {
  auto ids = [](std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> v;
    for (auto [from, to] : ranges)
      for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
  };
  const std::vector<int> all = ids({{0, 39}});
  const std::vector<int> third = ids({{0, 10}, {40, 40}, {11, 19}, {21, 39}});
  const std::vector<int> after = ids({{0, 4}, {6, 9}, {40, 40}, {10, 19}, {21, 39}});
  const std::vector<int> timed =
      ids({{0, 4}, {6, 9}, {40, 40}, {10, 19}, {21, 29}, {31, 39}, {30, 30}});
  for (Chorus::Kind kind : {Chorus::kFrame, Chorus::kScaled, Chorus::kReal}) {
    Chorus* c = GameObject::Create("chorus")->AddComponent<Chorus>();
    c->kind = kind;
    c->origin = Time::frameCount();
    Step(1);
    for (int i = 0; i < 40; ++i) c->voices.push_back(c->StartCoroutine(c->Voice(i)));
    Step(5);
    const auto at = [&](size_t frame) { return c->heard.at(frame); };
    EXPECT_EQ(at(2), all) << kind;
    EXPECT_EQ(at(3), third) << kind;
    EXPECT_EQ(at(4), kind == Chorus::kFrame ? after : timed) << kind;
    EXPECT_EQ(at(5), kind == Chorus::kFrame ? after : timed) << kind;
    c->StopAllCoroutines();
  }
}

TEST_F(RoutineTest, RoutinesStoppingAndStartingEachOtherStepWhenDue) {
  const float steps[] = {1.0f / 60, 1.0f / 120, 1.0f / 30, 0.2f, 0.0f};
  for (uint32_t seed : {1u, 7u, 12345u}) {
    Crowd* c = GameObject::Create("crowd")->AddComponent<Crowd>();
    c->clock = &engine().time();
    c->seed = seed;
    for (int i = 0; i < 300; ++i) c->Add();
    for (int f = 0; f < 600; ++f) {
      Step(1, steps[c->Next() % 5]);
      const uint64_t frame = Time::frameCount();
      for (const Crowd::Voice& v : c->voices) {
        if (!v.stopped && v.waited && frame > v.made && engine().time().time >= v.wake) {
          ASSERT_EQ(v.last, frame) << "seed " << seed << ": a due routine did not step";
        }
      }
    }
    EXPECT_EQ(c->faults, 0) << "seed " << seed;
    c->StopAllCoroutines();
  }
}

// The engine reserves room for routine frames when it is made: many routines
// started during play, waiting together and ending, never send the pool to
// the heap.
TEST_F(RoutineTest, RoutineFramesInPlayComeFromTheReserve) {
  Runner* r = Make();
  Step(1);
  const size_t overflows = FramePool::Overflows();
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 24; ++i) r->StartCoroutine(r->Large(0.05f * (i % 4), i));
    Step(20);
  }
  ASSERT_EQ(r->marks.size(), 72u);
  EXPECT_EQ(r->marks[71], 23);
  EXPECT_EQ(FramePool::Overflows(), overflows);
}

}  // namespace
}  // namespace boxer

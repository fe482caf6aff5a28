// Cost of the engine's frame with 10,000 of each thing a level keeps running:
// objects with an Update, routines waiting on scaled time that is not yet due,
// delayed calls not yet due; heap allocations of a steady frame (counted by
// the replaced allocator of common/); heap allocations of play that starts,
// waits on and ends routines, delayed calls and tweens from the first frame
// after the engine is made (what its reserves must cover); what 10,000 waiting
// routines add to an empty frame; and what resuming a due routine costs next
// to a bare std::coroutine_handle::resume of a comparable coroutine in this
// binary. Every timed figure is the median of seven rounds, min and max
// beside it. One figure per line, name=value with the unit in the name, goal
// beside it.
#include <algorithm>
#include <chrono>
#include <coroutine>
#include <functional>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/tween/tween_runner.h"

#include "common/alloc_counter.h"
#include "common/print_figure.h"

namespace boxer {
namespace {

constexpr int kCount = 10000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kLongWait = 1000;  // seconds: longer than any batch runs

volatile uint64_t gSink = 0;

class Ticker : public Component {
 public:
  uint64_t ticks = 0;
  void Update() override { ++ticks; }
};

/// Owns routines and delayed calls; no Update of its own worth measuring.
class Holder : public Component {
 public:
  uint64_t steps = 0;
  void Ping() { ++steps; }
  Routine WaitLong() { co_await WaitForSeconds(kLongWait); }
  Routine EveryFrame() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
  Routine EveryScaledTick() {
    for (;;) {
      ++steps;
      co_await WaitForSeconds(0.01f);  // shorter than a frame: due in every one, through the heap
    }
  }
  // A short life of the kind play starts all the time: a few waits, then the end.
  Routine Brief(int n) {
    for (int i = 0; i < 3; ++i) {
      ++steps;
      co_await WaitForSeconds(0.05f * static_cast<float>(1 + (n + i) % 7));
    }
    co_await NextFrame();
    co_await WaitForSecondsRealtime(0.02f);
  }
  float value = 0;
};

/// A world of its own per scenario, so that nothing of one run skews the next.
struct World {
  Engine engine{MakeConfig()};
  Holder* holder = nullptr;
  World() {
    RegisterComponent<Holder>(engine.types(), "Holder").Method("Ping", &Holder::Ping);
    RegisterComponent<Ticker>(engine.types(), "Ticker");
    holder = GameObject::Create("holder")->AddComponent<Holder>();
  }
  static EngineConfig MakeConfig() {
    EngineConfig c;
    c.echoLog = false;
    return c;
  }
  void AddUpdates(int n) {
    for (int i = 0; i < n; ++i) GameObject::Create("ticker")->AddComponent<Ticker>();
  }
  void AddWaitingRoutines(int n) {
    for (int i = 0; i < n; ++i) holder->StartCoroutine(holder->WaitLong());
  }
  void AddDelayedCalls(int n) {
    for (int i = 0; i < n; ++i) holder->Invoke("Ping", kLongWait);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
};

using Clock = std::chrono::steady_clock;

/// One measured situation: how to fill a fresh world, and how many frames a
/// timed batch runs. Scenarios are run round-robin, each round in a fresh
/// world: the clock, the core and the caches drift during a run, and
/// round-robin lets every scenario see the same drift in each round.
struct Scenario {
  Scenario(std::function<void(World&)> f, int n) : fill(std::move(f)), frames(n) {}
  std::function<void(World&)> fill;
  int frames;
  std::vector<double> ns;  // per frame, one per round
  double allocs = 0;       // per steady frame, the worst round
};

void RunRounds(std::vector<Scenario*> scenarios, int rounds) {
  for (int r = 0; r < rounds; ++r)
    for (Scenario* s : scenarios) {
      World w;
      s->fill(w);
      w.Frames(200);  // Start calls, first fixed steps, vectors at their steady size
      bench::StartCountingAllocations();
      auto t0 = Clock::now();
      w.Frames(s->frames);
      double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      const long made = bench::StopCountingAllocations();
      s->ns.push_back(ns / s->frames);
      s->allocs = std::max(s->allocs, static_cast<double>(made) / s->frames);
    }
}

/// What some entries add to a light frame, in percent. A light frame is so
/// cheap that the machine's drift, and where a world's arrays happen to land,
/// change it by more than that. So both sides are timed in one world,
/// alternately: a batch without, add the entries, a batch with, drop them
/// (stopped routines and cancelled calls leave stale heap entries, which one
/// long frame at a huge time scale makes due and discards), and so on. Each
/// batch with is set against the mean of the batches without on either side,
/// in several worlds; the median of all those ratios is the figure.
double OverheadPct(const std::function<void(World&)>& add, const std::function<void(World&)>& drop,
                   int worlds, int rounds) {
  const int frames = 3000;
  std::vector<double> ratios;
  for (int i = 0; i < worlds; ++i) {
    World w;
    auto batch = [&] {
      w.Frames(100);
      auto t0 = Clock::now();
      w.Frames(frames);
      return std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    };
    double before = batch();
    for (int r = 0; r < rounds; ++r) {
      add(w);
      double with = batch();
      drop(w);
      w.engine.time().timeScale = 1e5f;  // one frame of 1/60 s x 1e5: every stale entry is due
      w.Frames(1);
      w.engine.time().timeScale = 1;
      double after = batch();
      ratios.push_back(2 * with / (before + after));
      before = after;
    }
  }
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  return 100.0 * (ratios[ratios.size() / 2] - 1);
}

/// The bare counterpart of Holder::EveryFrame: same body, resumed by hand.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {}
  };
  std::coroutine_handle<promise_type> handle;
};

// kCopy: see BestBareResumeNs.
template <int kCopy>
Bare BareLoop(uint64_t& steps) {
  for (;;) {
    ++steps;
    co_await std::suspend_always{};
  }
}

/// ns per resume of n bare coroutines resumed in turn, rounds times.
template <int kCopy>
double BareResumeNs(int n, int rounds) {
  uint64_t steps = 0;
  std::vector<std::coroutine_handle<>> handles;
  handles.reserve(n);
  for (int i = 0; i < n; ++i) handles.push_back(BareLoop<kCopy>(steps).handle);
  for (auto h : handles) h.resume();
  auto t0 = Clock::now();
  for (int r = 0; r < rounds; ++r)
    for (auto h : handles) h.resume();
  double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  gSink = gSink + steps;
  for (auto h : handles) h.destroy();
  return ns / (static_cast<double>(n) * rounds);
}

/// The fastest of four copies of the bare loop. The same bare loop runs some
/// 15 % slower or faster depending only on where the linker puts its code, so
/// any change elsewhere in the binary would move the baseline; four copies
/// at four places make it the bare resume at its best whatever the layout.
double BestBareResumeNs(int n, int rounds) {
  return std::min({BareResumeNs<0>(n, rounds), BareResumeNs<1>(n, rounds),
                   BareResumeNs<2>(n, rounds), BareResumeNs<3>(n, rounds)});
}

/// Play that keeps starting short lives from the first frame after the engine
/// is made and its level's first frame has run: every frame a routine that
/// waits a few times and ends, a delayed call and a tween of a fifth of a
/// second, so some fifty of each are alive at once. The heap allocations of
/// those frames.
long ChurnAllocations() {
  World w;
  TweenRunner& tweens = TweenRunner::Current();
  w.Frames(1);  // the level's first frame: what it makes belongs to the load
  Holder* h = w.holder;
  float* value = &h->value;
  bench::StartCountingAllocations();
  for (int i = 0; i < 1200; ++i) {
    h->StartCoroutine(h->Brief(i));
    h->Invoke("Ping", 0.1f + 0.01f * static_cast<float>(i % 20));
    tweens
        .To<float>(
            h->id(), [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.2f)
        .SetEase(i % 2 ? EaseKind::OutQuad : EaseKind::InOutSine);
    w.Frames(1);
  }
  return bench::StopCountingAllocations();
}

using bench::PrintFigure;
using bench::PrintRuns;

}  // namespace
}  // namespace boxer

int main() {
  using namespace boxer;
  const int many = 2000, few = 20000;  // frames per batch: heavy and light worlds
  // First, while nothing has warmed any pool of the process: the engine's
  // reserves alone must cover it.
  const long churn = ChurnAllocations();

  // The reference: one object (the holder of routines and calls), nothing running.
  Scenario empty{[](World&) {}, few};
  Scenario updates{[](World& w) { w.AddUpdates(kCount); }, many};
  Scenario routines{[](World& w) { w.AddWaitingRoutines(kCount); }, few};
  Scenario calls{[](World& w) { w.AddDelayedCalls(kCount); }, few};
  Scenario all{[](World& w) {
                 w.AddUpdates(kCount);
                 w.AddWaitingRoutines(kCount);
                 w.AddDelayedCalls(kCount);
               },
               many};
  // Due routines: each of n is due in every frame, on NextFrame or on a
  // 0.01 s scaled wait (which goes through the scaled-time heap).
  auto start = [](int n, Routine (Holder::*fn)()) {
    return [n, fn](World& w) {
      for (int i = 0; i < n; ++i) w.holder->StartCoroutine((w.holder->*fn)());
    };
  };
  Scenario next100{start(100, &Holder::EveryFrame), few};
  Scenario next10k{start(kCount, &Holder::EveryFrame), many};
  Scenario scaled100{start(100, &Holder::EveryScaledTick), few};
  Scenario scaled10k{start(kCount, &Holder::EveryScaledTick), many};
  // The bare resumes are timed in the same rounds, so that both sides of each
  // ratio see the same state of the machine.
  std::vector<double> bare100, bare10k;
  constexpr int kRounds = 7;
  for (int r = 0; r < kRounds; ++r) {
    RunRounds(
        {&empty, &updates, &routines, &calls, &all, &next100, &next10k, &scaled100, &scaled10k}, 1);
    bare100.push_back(BestBareResumeNs(100, few));
    bare10k.push_back(BestBareResumeNs(kCount, many));
  }
  // One waiting entry against 10,000: what waiting costs does not grow with their number.
  auto routinesWaiting = [](int n) {
    return OverheadPct([n](World& w) { w.AddWaitingRoutines(n); },
                       [](World& w) { w.holder->StopAllCoroutines(); }, 8, 25);
  };
  auto callsWaiting = [](int n) {
    return OverheadPct([n](World& w) { w.AddDelayedCalls(n); },
                       [](World& w) { w.holder->CancelInvoke(); }, 8, 25);
  };
  const double waitingRoutines = routinesWaiting(kCount), waitingRoutine = routinesWaiting(1);
  const double waitingCalls = callsWaiting(kCount), waitingCall = callsWaiting(1);
  // Per round: what each of n items adds to the empty frame of that round.
  auto perItem = [&](const Scenario& s, int n) {
    std::vector<double> v;
    for (int r = 0; r < kRounds; ++r) v.push_back((s.ns[r] - empty.ns[r]) / n);
    return v;
  };
  auto overBare = [&](const std::vector<double>& ns, const std::vector<double>& bare) {
    std::vector<double> v;
    for (int r = 0; r < kRounds; ++r) v.push_back(ns[r] / bare[r]);
    return v;
  };

  PrintRuns("empty_frame_ns", empty.ns);
  PrintRuns("frame_10k_updates_ns", updates.ns);
  PrintRuns("update_per_object_ns", perItem(updates, kCount));
  PrintRuns("frame_10k_waiting_routines_ns", routines.ns);
  PrintRuns("frame_10k_waiting_delayed_calls_ns", calls.ns);
  PrintRuns("frame_10k_updates_routines_delayed_calls_ns", all.ns);
  PrintFigure("waiting_routines_10k_overhead_pct", waitingRoutines, "5");
  PrintFigure("waiting_routine_1_overhead_pct", waitingRoutine);
  PrintFigure("waiting_delayed_calls_10k_overhead_pct", waitingCalls);
  PrintFigure("waiting_delayed_call_1_overhead_pct", waitingCall);
  PrintFigure("allocs_per_steady_frame", all.allocs, "0");
  PrintFigure("allocs_per_frame_10k_routines_resuming", std::max(next10k.allocs, scaled10k.allocs),
              "0");
  PrintFigure("allocs_routines_calls_tweens_from_first_frame", static_cast<double>(churn), "0");
  PrintRuns("bare_coroutine_resume_100_ns", bare100);
  PrintRuns("bare_coroutine_resume_10k_ns", bare10k);
  const std::vector<double> nextFew = perItem(next100, 100), nextMany = perItem(next10k, kCount);
  const std::vector<double> scaledFew = perItem(scaled100, 100),
                            scaledMany = perItem(scaled10k, kCount);
  PrintRuns("routine_resume_next_frame_100_ns", nextFew);
  PrintRuns("routine_resume_next_frame_100_x_bare", overBare(nextFew, bare100), "2");
  PrintRuns("routine_resume_next_frame_10k_ns", nextMany);
  PrintRuns("routine_resume_next_frame_10k_x_bare", overBare(nextMany, bare10k), "2");
  PrintRuns("routine_resume_scaled_due_100_ns", scaledFew);
  PrintRuns("routine_resume_scaled_due_100_x_bare", overBare(scaledFew, bare100), "2");
  PrintRuns("routine_resume_scaled_due_10k_ns", scaledMany);
  PrintRuns("routine_resume_scaled_due_10k_x_bare", overBare(scaledMany, bare10k), "2");
  return 0;
}

// Cost of the engine's frame with 10,000 of each thing a level keeps running:
// objects with an Update, routines waiting on scaled time that is not yet due,
// delayed calls not yet due; heap allocations of a steady frame (counted by
// the replaced global operator new below); what 10,000 waiting routines add to
// an empty frame; and what resuming a due routine costs next to a bare
// std::coroutine_handle::resume of a comparable coroutine in this binary.
// One figure per line, name=value with the unit in the name, goal beside it.
#include <algorithm>
#include <chrono>
#include <coroutine>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace {

size_t gAllocs = 0;

void* Allocate(std::size_t n) {
  ++gAllocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  ++gAllocs;
  std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++gAllocs;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  ++gAllocs;
  return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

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
/// world, and the fastest batch counts: the clock, the core and the caches
/// drift during a run, and round-robin lets every scenario see the same drift.
struct Scenario {
  std::function<void(World&)> fill;
  int frames;
  double bestNs = 1e300;  // per frame
  double allocs = 0;      // per steady frame
};

void RunRounds(std::vector<Scenario*> scenarios, int rounds) {
  for (int r = 0; r < rounds; ++r)
    for (Scenario* s : scenarios) {
      World w;
      s->fill(w);
      w.Frames(200);  // Start calls, first fixed steps, vectors at their steady size
      size_t before = gAllocs;
      auto t0 = Clock::now();
      w.Frames(s->frames);
      double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      s->bestNs = std::min(s->bestNs, ns / s->frames);
      s->allocs = std::max(s->allocs, static_cast<double>(gAllocs - before) / s->frames);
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

Bare BareLoop(uint64_t& steps) {
  for (;;) {
    ++steps;
    co_await std::suspend_always{};
  }
}

/// ns per resume of n bare coroutines resumed in turn, rounds times.
double BareResumeNs(int n, int rounds) {
  uint64_t steps = 0;
  std::vector<std::coroutine_handle<>> handles;
  handles.reserve(n);
  for (int i = 0; i < n; ++i) handles.push_back(BareLoop(steps).handle);
  for (auto h : handles) h.resume();
  auto t0 = Clock::now();
  for (int r = 0; r < rounds; ++r)
    for (auto h : handles) h.resume();
  double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  gSink = gSink + steps;
  for (auto h : handles) h.destroy();
  return ns / (static_cast<double>(n) * rounds);
}

void Print(const char* name, double value, const char* goal = nullptr) {
  if (goal)
    std::printf("%s=%.2f goal=%s\n", name, value, goal);
  else
    std::printf("%s=%.2f\n", name, value);
}

}  // namespace
}  // namespace boxer

int main() {
  using namespace boxer;
  const int many = 2000, few = 20000;  // frames per batch: heavy and light worlds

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
  double bare100 = 1e300, bare10k = 1e300;
  for (int r = 0; r < 7; ++r) {
    RunRounds(
        {&empty, &updates, &routines, &calls, &all, &next100, &next10k, &scaled100, &scaled10k}, 1);
    bare100 = std::min(bare100, BareResumeNs(100, few));
    bare10k = std::min(bare10k, BareResumeNs(kCount, many));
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
  auto perResume = [&](const Scenario& s, int n) { return (s.bestNs - empty.bestNs) / n; };

  Print("empty_frame_ns", empty.bestNs);
  Print("frame_10k_updates_ns", updates.bestNs);
  Print("update_per_object_ns", (updates.bestNs - empty.bestNs) / kCount);
  Print("frame_10k_waiting_routines_ns", routines.bestNs);
  Print("frame_10k_waiting_delayed_calls_ns", calls.bestNs);
  Print("frame_10k_updates_routines_delayed_calls_ns", all.bestNs);
  Print("waiting_routines_10k_overhead_pct", waitingRoutines, "5");
  Print("waiting_routine_1_overhead_pct", waitingRoutine);
  Print("waiting_delayed_calls_10k_overhead_pct", waitingCalls);
  Print("waiting_delayed_call_1_overhead_pct", waitingCall);
  Print("allocs_per_steady_frame", all.allocs, "0");
  Print("allocs_per_frame_10k_routines_resuming", std::max(next10k.allocs, scaled10k.allocs), "0");
  Print("bare_coroutine_resume_100_ns", bare100);
  Print("bare_coroutine_resume_10k_ns", bare10k);
  Print("routine_resume_next_frame_100_ns", perResume(next100, 100));
  Print("routine_resume_next_frame_100_x_bare", perResume(next100, 100) / bare100, "2");
  Print("routine_resume_next_frame_10k_ns", perResume(next10k, kCount));
  Print("routine_resume_next_frame_10k_x_bare", perResume(next10k, kCount) / bare10k, "2");
  Print("routine_resume_scaled_due_100_ns", perResume(scaled100, 100));
  Print("routine_resume_scaled_due_100_x_bare", perResume(scaled100, 100) / bare100, "2");
  Print("routine_resume_scaled_due_10k_ns", perResume(scaled10k, kCount));
  Print("routine_resume_scaled_due_10k_x_bare", perResume(scaled10k, kCount) / bare10k, "2");
  return 0;
}

// N float tweens from 0 to 1 over 1 s, out-quad, each writing through its setter
// into its own float, stepped at 1/60 s: on our runner and on tweeny, all targets
// alive and with a tenth of them destroyed, against a memcpy of our per-tween
// state (the memory-streaming bound). Also counts heap allocations per update
// and per start on a warm pool. One line of figures per N, then the goals.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/tween/tween_runner.h"

#include "common/alloc_counter.h"

namespace {

using namespace boxer;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kStepsPerRun = 59;          // the 60th step would complete them all
constexpr int kTweenyDuration = 1000000;  // microseconds
constexpr int kTweenyStep = 16667;

// A destroyable object that a tween is bound to; its float lives apart, as in
// the tweeny run, so both write the same dense array.
struct FloatTarget : Object {};

struct OursWorld {
  Engine engine{EngineConfig{"content", 1, false}};
  TweenRunner& runner = engine.System<TweenRunner>();
  std::vector<std::optional<FloatTarget>> targets;
  std::vector<float> values;
  std::vector<TweenHandle> handles;

  explicit OursWorld(size_t n) : targets(n), values(n, 0.0f) {
    runner.Reserve(n);
    handles.reserve(n);
  }
  void StartAll() {
    for (auto& h : handles) runner.Kill(h);
    runner.Update(0, 0);  // flush the killed ones
    handles.clear();
    for (size_t i = 0; i < targets.size(); ++i) {
      if (!targets[i]) targets[i].emplace();
      values[i] = 0;
      float* p = &values[i];
      handles.push_back(
          runner
              .To<float>(
                  targets[i]->id(), [p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 1.0f)
              .SetEase(EaseKind::OutQuad)
              .handle());
    }
  }
  void DestroyTenth() {
    for (size_t i = 0; i < targets.size(); i += 10) targets[i].reset();
  }
};

std::map<std::string, double> gNsPerTween;
std::map<size_t, double> gAllocsPerUpdate, gAllocsPerStart;

void Record(benchmark::State& state, const char* what, size_t n, double seconds, long updates) {
  // The best of the rounds: other work on the machine only ever adds time.
  const double ns = seconds * 1e9 / (static_cast<double>(updates) * static_cast<double>(n));
  auto [it, fresh] = gNsPerTween.emplace(std::string(what) + "/" + std::to_string(n), ns);
  if (!fresh && ns < it->second) it->second = ns;
  state.counters["ns_per_tween"] =
      benchmark::Counter(seconds * 1e9 / (static_cast<double>(updates) * n));
}

void BM_Ours(benchmark::State& state, bool deadTenth) {
  const size_t n = static_cast<size_t>(state.range(0));
  OursWorld w(n);
  w.StartAll();
  if (deadTenth) w.DestroyTenth();
  int steps = 0;
  long updates = 0, allocs = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (steps == kStepsPerRun) {
      state.PauseTiming();
      w.StartAll();
      if (deadTenth) w.DestroyTenth();
      steps = 0;
      state.ResumeTiming();
    }
    auto t0 = std::chrono::steady_clock::now();
    bench::StartCountingAllocations();
    w.runner.Update(kDt, kDt);
    allocs += bench::StopCountingAllocations();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++steps;
    ++updates;
  }
  Record(state, deadTenth ? "dead10" : "ours", n, seconds, updates);
  if (!deadTenth) {
    // The worst of the rounds: one that allocates is the figure.
    double& perUpdate = gAllocsPerUpdate[n];
    perUpdate = std::max(perUpdate, static_cast<double>(allocs) / static_cast<double>(updates));
    // Starts on the warm pool: every slot and step was used before.
    for (auto& h : w.handles) w.runner.Kill(h);
    w.runner.Update(0, 0);
    w.handles.clear();
    bench::StartCountingAllocations();
    for (size_t i = 0; i < n; ++i) {
      float* p = &w.values[i];
      w.handles.push_back(
          w.runner
              .To<float>(
                  w.targets[i]->id(), [p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 1.0f)
              .SetEase(EaseKind::OutQuad)
              .handle());
    }
    const long starts = bench::StopCountingAllocations();
    double& perStart = gAllocsPerStart[n];
    perStart = std::max(perStart, static_cast<double>(starts) / static_cast<double>(n));
  }
}

void BM_Tweeny(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<float> values(n, 0.0f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    float* p = &values[i];
    tweens.push_back(tweeny::from(0.0f)
                         .to(1.0f)
                         .during(kTweenyDuration)
                         .via(tweeny::easing::quadraticOut)
                         .onStep([p](float v) {
                           *p = v;
                           return false;
                         }));
  }
  int steps = 0;
  long updates = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (steps == kStepsPerRun) {
      state.PauseTiming();
      for (auto& t : tweens) t.seek(0, true);
      steps = 0;
      state.ResumeTiming();
    }
    auto t0 = std::chrono::steady_clock::now();
    for (auto& t : tweens) t.step(kTweenyStep);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++steps;
    ++updates;
  }
  benchmark::DoNotOptimize(values.data());
  Record(state, "tweeny", n, seconds, updates);
}

void BM_Bound(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const size_t bytes = n * TweenRunner::BytesPerTween();
  std::vector<unsigned char> src(bytes, 1), dst(bytes, 0);
  long updates = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::ClobberMemory();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++updates;
  }
  benchmark::DoNotOptimize(dst.data());
  Record(state, "bound", n, seconds, updates);
}

// Each figure is the best of its rounds. The rounds take turns (every case for
// every N, then again), so a burst of other work on the machine slows one round
// of each case rather than every round of one case, and the ratios, which
// compare cases, hold steady.
// A round is a count of whole runs (a start and the updates to just before the
// end), never a share of one: the first update after a start costs several
// times a steady one, and a round that held it or not by chance of its length
// made the 1,000,000 figures swing by a fifth.
constexpr int kRounds = 4;
constexpr double kTweenUpdatesPerRound = 5e7;  // about 0.15 s of ours
const std::vector<int64_t> kSizes = {1000, 64000, 1000000};

int64_t UpdatesPerRound(int64_t n) {
  int64_t runs = static_cast<int64_t>(kTweenUpdatesPerRound / (double(n) * kStepsPerRun));
  return std::max<int64_t>(1, runs) * kStepsPerRun;
}

}  // namespace

int main(int argc, char** argv) {
  for (int round = 0; round < kRounds; ++round) {
    for (int64_t n : kSizes) {
      benchmark::RegisterBenchmark("ours", [](benchmark::State& s) { BM_Ours(s, false); })
          ->Arg(n)
          ->Iterations(UpdatesPerRound(n));
      benchmark::RegisterBenchmark("tweeny", BM_Tweeny)->Arg(n)->Iterations(UpdatesPerRound(n));
      benchmark::RegisterBenchmark("ours_dead10", [](benchmark::State& s) { BM_Ours(s, true); })
          ->Arg(n)
          ->Iterations(UpdatesPerRound(n));
      benchmark::RegisterBenchmark("memcpy_bound", BM_Bound)
          ->Arg(n)
          ->Iterations(UpdatesPerRound(n));
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n");
  bool allMet = true;
  for (int64_t n64 : kSizes) {
    size_t n = static_cast<size_t>(n64);
    std::string k = "/" + std::to_string(n);
    double ours = gNsPerTween["ours" + k], tw = gNsPerTween["tweeny" + k];
    double bound = gNsPerTween["bound" + k], dead = gNsPerTween["dead10" + k];
    double ratio = tw / ours, deadRatio = dead / ours;
    std::printf(
        "tween_update N=%zu ours_ns=%.2f tweeny_ns=%.2f ratio=%.2f bound_ns=%.2f "
        "dead10_ratio=%.3f allocs_per_update=%.3f allocs_per_start=%.3f\n",
        n, ours, tw, ratio, bound, deadRatio, gAllocsPerUpdate[n], gAllocsPerStart[n]);
    auto mark = [&allMet](bool ok) {
      allMet = allMet && ok;
      return ok ? "met" : "MISSED";
    };
    std::printf(
        "goal N=%zu ratio>=5 %s dead10_ratio<=1.1 %s allocs_per_update=0 %s "
        "allocs_per_start=0 %s",
        n, mark(ratio >= 5), mark(deadRatio <= 1.1), mark(gAllocsPerUpdate[n] == 0),
        mark(gAllocsPerStart[n] == 0));
    if (n == 64000) std::printf(" ours_ns<=4*bound_ns %s", mark(ours <= 4 * bound));
    std::printf("\n");
  }
  std::printf("tween_bytes_per_tween=%zu\n", TweenRunner::BytesPerTween());
  return allMet ? 0 : 1;
}

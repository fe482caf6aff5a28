// N float tweens from 0 to 1 over 1 s, out-quad, each writing through its setter
// into its own float, stepped at 1/60 s: on our runner; on tweeny, driven the
// way its documentation shows first (each step's value taken from step()'s
// return); on a hand-written loop over separate arrays (start, end, elapsed,
// duration, target pointer) with the same ease, writing through a pointer per
// tween, the limit of what a runner of general tweens can be; and on ours with
// a tenth of the targets destroyed, whose cost is taken per live tween. Also
// counts heap allocations per update and per start on a warm pool. Every figure
// is the median of its rounds, min and max beside it (a ratio: the median of
// the rounds' ratios); one line per N, then the goals.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/tween/tween_runner.h"

#include "common/alloc_counter.h"
#include "common/print_figure.h"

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

std::map<std::string, std::vector<double>> gNsPerTween;
std::map<size_t, double> gAllocsPerUpdate, gAllocsPerStart;

// live: the tweens that do work, whose count the cost is divided by.
void Record(benchmark::State& state, const char* what, size_t n, size_t live, double seconds,
            long updates) {
  const double ns = seconds * 1e9 / (static_cast<double>(updates) * static_cast<double>(live));
  gNsPerTween[std::string(what) + "/" + std::to_string(n)].push_back(ns);
  state.counters["ns_per_tween"] = benchmark::Counter(ns);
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
  Record(state, deadTenth ? "dead10" : "ours", n, deadTenth ? n - (n + 9) / 10 : n, seconds,
         updates);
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
    tweens.push_back(
        tweeny::from(0.0f).to(1.0f).during(kTweenyDuration).via(tweeny::easing::quadraticOut));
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
    for (size_t i = 0; i < n; ++i) values[i] = tweens[i].step(kTweenyStep);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++steps;
    ++updates;
  }
  benchmark::DoNotOptimize(values.data());
  Record(state, "tweeny", n, n, seconds, updates);
}

// The hand-written loop: the same tweens as plain arrays, one pass per step.
void BM_Loop(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<float> values(n, 0.0f), from(n, 0.0f), to(n, 1.0f), elapsed(n, 0.0f),
      duration(n, 1.0f);
  std::vector<float*> target(n);
  for (size_t i = 0; i < n; ++i) target[i] = &values[i];
  int steps = 0;
  long updates = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (steps == kStepsPerRun) {
      std::fill(elapsed.begin(), elapsed.end(), 0.0f);
      steps = 0;
    }
    auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < n; ++i) {
      float t = std::min((elapsed[i] += kDt) / duration[i], 1.0f);
      float e = t * (2 - t);  // out-quad
      *target[i] = from[i] + (to[i] - from[i]) * e;
    }
    benchmark::ClobberMemory();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++steps;
    ++updates;
  }
  benchmark::DoNotOptimize(values.data());
  Record(state, "loop", n, n, seconds, updates);
}

// Each figure is the median of its rounds. The rounds take turns (every case for
// every N, then again), so a burst of other work on the machine slows one round
// of each case rather than every round of one case.
// A round is a count of whole runs (a start and the updates to just before the
// end), never a share of one: the first update after a start costs several
// times a steady one, and a round that held it or not by chance of its length
// made the 1,000,000 figures swing by a fifth.
constexpr int kRounds = 7;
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
      // Ours between the two cases it is divided by or into, so each ratio
      // compares rounds run next to each other.
      benchmark::RegisterBenchmark("hand_loop", BM_Loop)->Arg(n)->Iterations(UpdatesPerRound(n));
      benchmark::RegisterBenchmark("ours", [](benchmark::State& s) { BM_Ours(s, false); })
          ->Arg(n)
          ->Iterations(UpdatesPerRound(n));
      benchmark::RegisterBenchmark("ours_dead10", [](benchmark::State& s) { BM_Ours(s, true); })
          ->Arg(n)
          ->Iterations(UpdatesPerRound(n));
      benchmark::RegisterBenchmark("tweeny", BM_Tweeny)->Arg(n)->Iterations(UpdatesPerRound(n));
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n");
  bool allMet = true;
  auto median = [](const std::string& key) { return bench::Median(gNsPerTween[key]); };
  for (int64_t n64 : kSizes) {
    size_t n = static_cast<size_t>(n64);
    std::string k = "/" + std::to_string(n);
    double ours = median("ours" + k), tw = median("tweeny" + k);
    double loop = median("loop" + k), dead = median("dead10" + k);
    // A ratio is the median of the rounds' ratios: the two cases of a round ran
    // moments apart, so a change in the machine's load between rounds moves
    // both of them rather than the ratio.
    auto roundRatios = [&](const std::string& top, const std::string& bottom) {
      const std::vector<double>& a = gNsPerTween[top + k];
      const std::vector<double>& b = gNsPerTween[bottom + k];
      std::vector<double> r;
      for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) r.push_back(a[i] / b[i]);
      return r;
    };
    const std::vector<double> ratios = roundRatios("tweeny", "ours");
    const std::vector<double> deadRatios = roundRatios("dead10", "ours");
    const std::vector<double> loopRatios = roundRatios("ours", "loop");
    double ratio = bench::Median(ratios), deadRatio = bench::Median(deadRatios),
           loopRatio = bench::Median(loopRatios);
    auto spread = [&](const char* name, const std::string& key) {
      const std::vector<double>& v = gNsPerTween[key];
      if (v.empty()) return;  // a filtered run
      std::printf(" %s_min=%.2f %s_max=%.2f", name, *std::min_element(v.begin(), v.end()), name,
                  *std::max_element(v.begin(), v.end()));
    };
    std::printf(
        "tween_update N=%zu ours_ns=%.2f tweeny_ns=%.2f ratio=%.2f loop_ns=%.2f "
        "ours_to_loop=%.2f dead10_live_ns=%.2f dead10_ratio=%.3f allocs_per_update=%.3f "
        "allocs_per_start=%.3f",
        n, ours, tw, ratio, loop, loopRatio, dead, deadRatio, gAllocsPerUpdate[n],
        gAllocsPerStart[n]);
    spread("ours_ns", "ours" + k);
    spread("tweeny_ns", "tweeny" + k);
    spread("loop_ns", "loop" + k);
    spread("dead10_live_ns", "dead10" + k);
    auto ratioSpread = [](const char* name, const std::vector<double>& v) {
      if (v.empty()) return;
      std::printf(" %s_min=%.3f %s_max=%.3f", name, *std::min_element(v.begin(), v.end()), name,
                  *std::max_element(v.begin(), v.end()));
    };
    ratioSpread("ratio", ratios);
    ratioSpread("ours_to_loop", loopRatios);
    ratioSpread("dead10_ratio", deadRatios);
    std::printf("\n");
    auto mark = [&allMet](bool ok) {
      allMet = allMet && ok;
      return ok ? "met" : "MISSED";
    };
    std::printf(
        "goal N=%zu ratio>=5 %s dead10_ratio<=1.1 %s allocs_per_update=0 %s "
        "allocs_per_start=0 %s",
        n, mark(ratio >= 5), mark(deadRatio <= 1.1), mark(gAllocsPerUpdate[n] == 0),
        mark(gAllocsPerStart[n] == 0));
    if (n == 64000) std::printf(" ours_to_loop<=1.5 %s", mark(loopRatio <= 1.5));
    std::printf("\n");
  }
  std::printf("tween_bytes_per_tween=%zu\n", TweenRunner::BytesPerTween());
  return allMet ? 0 : 1;
}

// Plays the first level headless many times over with human-like input, fresh
// engines with random seeds, some runs restarted from the end pages, and checks
// that every run ends (won, dead or at its frame limit), that every won run
// shows strength times floor as its score, that nothing logs an error, and that
// resident memory stays flat once the process is warm. Built under the
// sanitizers by `make soak`, so a crash, leak or sanitizer report fails it too.
//
//   boxer_soak [--runs N] [--seed S] [--content DIR] [--scene scenes/levelN.json]
//
// Last line: runs=<n> won=<n> dead=<n> limit=<n> failures=<n> rss_growth=<%>.
// Exit status 1 on any failure or on more than 5 % growth between the 50th run
// and the last; 2 on a bad command line. A failing run names its session seed:
// `boxer sim content/scenes/level1.json --autoplay human --seed S` replays the
// session's first run. A won run restarted from the success page goes on to
// the next level, as in the game.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/core/random_source.h"
#include "resident_memory.h"
#include "soak_run.h"

namespace {

using namespace boxer;
using namespace boxer::soak;

constexpr int kWarmRuns = 50;  // memory growth is measured from here to the end
constexpr double kGrowthGoal = 5.0;

int Usage(const char* problem) {
  std::fprintf(stderr,
               "boxer_soak: %s\nusage: boxer_soak [--runs N] [--seed S] [--content DIR] "
               "[--scene scenes/levelN.json]\n",
               problem);
  return 2;
}

bool ParseUnsigned(const char* text, unsigned long long max, unsigned long long& out) {
  if (!text || !*text || *text == '-') return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(text, &end, 10);
  return errno == 0 && *end == '\0' && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long runs = 300, seed = std::random_device{}();
  std::string content = BOXER_CONTENT;
  std::string scene = "scenes/level1.json";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--runs") {
      if (!ParseUnsigned(v, 1000000, runs) || runs == 0)
        return Usage("--runs takes a count from 1");
    } else if (a == "--seed") {
      if (!ParseUnsigned(v, UINT64_MAX, seed)) return Usage("--seed takes an unsigned number");
    } else if (a == "--content") {
      if (!v || !*v) return Usage("--content takes a folder");
      content = v;
    } else if (a == "--scene") {
      if (!v || !*v) return Usage("--scene takes a level scene under the content folder");
      scene = v;
    } else {
      return Usage(("unknown option '" + a + "'").c_str());
    }
    ++i;
  }
  std::printf("soak: %llu runs from %s, seed %llu\n", runs, scene.c_str(), seed);
  std::fflush(stdout);

  RandomSource pick(seed);
  int played = 0, won = 0, dead = 0, limit = 0, failures = 0;
  int restartsWon = 0, restartsDead = 0;
  uint64_t warmBytes = 0;
  auto begin = std::chrono::steady_clock::now();
  while (played < static_cast<int>(runs)) {
    SessionConfig session;
    session.contentDir = content;
    session.scene = scene;
    session.seed = (static_cast<uint64_t>(pick.NextU32()) << 32) | pick.NextU32();
    // Most players close the game after a run; some play again from the end page.
    float again = pick.Value();
    session.restarts = again < 0.6f ? 0 : again < 0.85f ? 1 : 2;
    session.restarts = std::min(session.restarts, static_cast<int>(runs) - played - 1);
    std::vector<RunResult> results = PlaySession(session);
    for (size_t k = 0; k < results.size(); ++k) {
      const RunResult& r = results[k];
      ++played;
      switch (r.kind) {
        case RunResult::Kind::Won:
          ++won;
          restartsWon += r.restarted;
          break;
        case RunResult::Kind::Dead:
          ++dead;
          restartsDead += r.restarted;
          break;
        case RunResult::Kind::Limit:
          ++limit;
          break;
        case RunResult::Kind::Failed:
          ++failures;
          std::printf("failure: run %d (run %zu of session seed %llu): %s\n", played, k + 1,
                      static_cast<unsigned long long>(session.seed), r.problem.c_str());
          break;
      }
    }
    // A session that ended early (a failure or its limit) leaves its restarts
    // unplayed; the next session plays on from the count.
    if (warmBytes == 0 && played >= kWarmRuns) warmBytes = ResidentBytes();
  }
  double growth =
      warmBytes ? (static_cast<double>(ResidentBytes()) - warmBytes) * 100.0 / warmBytes : 0;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::printf("soak_seconds=%.1f\n", seconds);
  std::printf("restarts_from_success_page=%d\n", restartsWon);
  std::printf("restarts_from_failure_page=%d\n", restartsDead);
  std::printf("rss_mb_after_run_%d=%.1f\n", kWarmRuns, warmBytes / 1048576.0);
  std::printf("rss_mb_at_end=%.1f\n", ResidentBytes() / 1048576.0);
  std::printf("runs=%d won=%d dead=%d limit=%d failures=%d rss_growth=%.2f%%\n", played, won, dead,
              limit, failures, growth);
  return failures == 0 && growth <= kGrowthGoal ? 0 : 1;
}

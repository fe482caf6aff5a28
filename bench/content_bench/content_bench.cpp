// `boxer check` of scene files of 10,000, 80,000 and 1,000,000 plain objects
// (a name each), as the check command runs it: the file read, parsed, every
// object built in the staging scene and all of them destroyed again. The
// files are written to a temporary content folder first (not timed). Each
// figure is the median of its runs with the min and max beside it; the growth
// from 10,000 to 80,000 objects shows that loading and unloading are linear
// (8 times the objects may take at most 10 times as long). Each check runs in
// a process of its own, as the command does; the peak resident memory is that
// of the million-object check.
// One figure per line, name=value with the unit in the name, goal beside it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/modules.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"

#include "common/print_figure.h"

namespace {

using namespace boxer;
using bench::PrintFigure;

void WriteScene(const std::filesystem::path& file, int objects) {
  std::ofstream out(file, std::ios::binary);
  out << "{\"objects\": [\n";
  for (int i = 0; i < objects; ++i) out << (i ? ",\n" : "") << "{\"name\": \"o" << i << "\"}";
  out << "\n]}\n";
}

struct Runs {
  std::vector<double> seconds;  // sorted
  double peakRssMb = 0;         // the largest of the runs
};

// Each check runs in a child process of its own, as `boxer check` would: a
// fresh engine in a fresh heap, timed from the fork to the child's exit.
Runs TimeChecks(const std::string& contentDir, const std::string& scene, int runs) {
  Runs out;
  for (int r = 0; r < runs; ++r) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
      EngineConfig config;
      config.contentDir = contentDir;
      config.echoLog = false;
      Engine engine(config);
      SetUpModules(engine);
      std::vector<ContentError> faults = ContentLoader::CheckFile(scene);
      if (!faults.empty())
        std::fprintf(stderr, "content_bench: %s\n", faults.front().ToString().c_str());
      std::fflush(stderr);
      _exit(faults.empty() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "content_bench: the check of %s failed\n", scene.c_str());
      std::exit(1);
    }
    out.seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    out.peakRssMb = std::max(out.peakRssMb, usage.ru_maxrss / 1024.0);
  }
  std::sort(out.seconds.begin(), out.seconds.end());
  return out;
}

double Median(const std::vector<double>& sorted) {
  size_t n = sorted.size();
  return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

void PrintRuns(const std::string& name, const std::vector<double>& sorted, double scale,
               const char* goal) {
  PrintFigure((name + "_median").c_str(), Median(sorted) * scale, goal);
  PrintFigure((name + "_min").c_str(), sorted.front() * scale);
  PrintFigure((name + "_max").c_str(), sorted.back() * scale);
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("boxer_content_bench_" + std::to_string(getpid()));
  fs::create_directories(dir / "scenes");
  struct Size {
    int objects, runs;
  };
  const Size sizes[] = {{10000, 9}, {80000, 9}, {1000000, 3}};
  for (const Size& s : sizes)
    WriteScene(dir / "scenes" / (std::to_string(s.objects) + ".json"), s.objects);
  Runs small = TimeChecks(dir.string(), "scenes/10000.json", sizes[0].runs);
  Runs mid = TimeChecks(dir.string(), "scenes/80000.json", sizes[1].runs);
  Runs large = TimeChecks(dir.string(), "scenes/1000000.json", sizes[2].runs);
  PrintRuns("check_ms_10000_objects", small.seconds, 1000, nullptr);
  PrintRuns("check_ms_80000_objects", mid.seconds, 1000, nullptr);
  PrintFigure("check_growth_80000_over_10000_x", Median(mid.seconds) / Median(small.seconds),
              "<=10");
  PrintRuns("check_s_1000000_objects", large.seconds, 1, "<10");
  PrintFigure("peak_rss_mb_1000000_objects", large.peakRssMb, "<2048");
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}

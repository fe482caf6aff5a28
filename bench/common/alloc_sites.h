#pragma once
/// Where a benchmark's counted allocations come from: a diagnostic that keeps
/// the call stack of every allocation counted by common/alloc_counter.h in a
/// fixed table (it allocates nothing itself while recording) and prints the
/// stacks that allocate most, named through addr2line.
///
/// Include after common/alloc_counter.h, from the same one source file.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace boxer::bench {

namespace detail {
inline constexpr int kSiteFrames = 24;
struct AllocationSite {
  uint64_t hash = 0;
  long count = 0;
  int depth = 0;
  void* frames[kSiteFrames];
};
}  // namespace detail

class AllocationSites {
 public:
  /// Starts recording the stack of each counted allocation (on this thread;
  /// others count but are not attributed).
  static void Enable() {
    void* warm[4];
    backtrace(warm, 4);  // loads the unwinder now, not inside an allocation
    detail::onCount = &Record;
  }

  /// Prints the places that allocate most: stacks grouped by their first
  /// frames outside the standard library and the allocator, `depth` of them
  /// (all frames from the allocator on when BOXER_ALLOC_SITES_RAW is set).
  static void Print(int top, int depth = 6) {
    const bool raw = std::getenv("BOXER_ALLOC_SITES_RAW") != nullptr;
    std::map<void*, std::string> names;
    long total = 0;
    for (const Site& s : table_)
      if (s.count) {
        total += s.count;
        for (int i = 0; i < s.depth; ++i) names[s.frames[i]];
      }
    Name(names);
    std::map<std::string, long> groups;
    for (const Site& s : table_) {
      if (!s.count) continue;
      std::string key;
      int kept = 0;
      for (int i = 0; i < s.depth && kept < depth; ++i) {
        const std::string& n = names[s.frames[i]];
        if (kept == 0 && !raw && Internal(n)) continue;
        key += "    " + n + "\n";
        ++kept;
      }
      groups[key] += s.count;
    }
    std::vector<std::pair<long, const std::string*>> order;
    for (auto& [key, count] : groups) order.push_back({count, &key});
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::printf("allocation sites: %ld allocations attributed, %ld lost (table full)\n", total,
                lost_);
    for (size_t i = 0; i < order.size() && i < static_cast<size_t>(top); ++i)
      std::printf("--- %ld allocations\n%s", order[i].first, order[i].second->c_str());
  }

 private:
  static constexpr int kFrames = detail::kSiteFrames, kSkip = 1;  // the hook itself
  using Site = detail::AllocationSite;
  static constexpr size_t kSites = 1 << 14;
  static inline Site table_[kSites];
  static inline long lost_ = 0;
  static inline thread_local bool inside_ = false;

  static void Record() {
    if (inside_) return;
    inside_ = true;
    void* frames[kFrames + kSkip];
    int n = backtrace(frames, kFrames + kSkip) - kSkip;
    if (n > 0) {
      uint64_t h = 1469598103934665603ull;
      for (int i = 0; i < n; ++i)
        h = (h ^ reinterpret_cast<uintptr_t>(frames[i + kSkip])) * 1099511628211ull;
      size_t at = h & (kSites - 1);
      for (size_t probe = 0; probe < kSites; ++probe, at = (at + 1) & (kSites - 1)) {
        Site& s = table_[at];
        if (s.count == 0) {
          s.hash = h, s.depth = n;
          std::memcpy(s.frames, frames + kSkip, sizeof(void*) * n);
        }
        if (s.hash == h) {
          ++s.count;
          break;
        }
        if (probe + 1 == kSites) ++lost_;
      }
    }
    inside_ = false;
  }

  // Frames of the allocator, the standard library and this counter.
  static bool Internal(const std::string& n) {
    for (const char* prefix : {"std::", "void std::", "boxer::bench::", "operator new", "malloc",
                               "calloc", "realloc", "__gnu_cxx::", "__", "?"})
      if (n.rfind(prefix, 0) == 0) return true;
    return false;
  }

  // Names each return address: function and file:line through addr2line, one
  // call per loaded file; the raw symbol where that fails.
  static void Name(std::map<void*, std::string>& names) {
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byFile;
    for (auto& [address, name] : names) {
      Dl_info info{};
      if (!dladdr(address, &info) || !info.dli_fname) {
        name = "?";
        continue;
      }
      // A return address points after its call; one byte back names the call.
      uintptr_t offset =
          reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
      byFile[info.dli_fname].push_back({address, offset});
      name = std::string(info.dli_sname ? info.dli_sname : "?") + " in " + info.dli_fname;
    }
    for (auto& [file, list] : byFile) {
      std::string command = "addr2line -C -f -e '" + file + "'";
      char hex[32];
      for (auto& entry : list) {
        std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<size_t>(entry.second));
        command += hex;
      }
      FILE* out = popen(command.c_str(), "r");
      if (!out) continue;
      char function[4096], place[4096];
      for (auto& entry : list) {
        if (!std::fgets(function, sizeof function, out) || !std::fgets(place, sizeof place, out))
          break;
        function[std::strcspn(function, "\n")] = 0;
        place[std::strcspn(place, "\n")] = 0;
        if (std::strcmp(function, "??") == 0) continue;
        const char* base = std::strrchr(place, '/');
        std::string f = function;
        if (f.size() > 110) f = f.substr(0, 107) + "...";
        names[entry.first] = f + "  (" + (base ? base + 1 : place) + ")";
      }
      pclose(out);
    }
  }
};

}  // namespace boxer::bench

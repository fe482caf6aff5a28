// Feeds arbitrary argument lists (the input split at NUL bytes) to the
// command-line parser. A rejected line says why; an accepted one names a
// command, its target where it needs one, and values within their ranges.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += "[" + a + "] ";
  std::fprintf(stderr, "command_line_fuzz: %s\n%s\n", what, line.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += char(data[i]);
    }
  }
  if (size > 0) args.push_back(current);

  std::string error;
  std::optional<boxer::CommandLine> cl = boxer::ParseCommandLine(args, error);
  if (!cl) {
    if (error.empty()) Fail("rejected without a reason", args);
    return 0;
  }
  const std::string& c = cl->command;
  if (c != "play" && c != "sim" && c != "check" && c != "fx")
    Fail("unknown command accepted", args);
  if (c != "play" && cl->target.empty()) Fail("a command without its target", args);
  if (c == "fx" && cl->operation.empty()) Fail("fx without an operation", args);
  if (cl->frames < -1 || cl->frames > 100000000) Fail("frames out of range", args);
  if (!(cl->frameTime > 0.0f && cl->frameTime <= 1.0f) || !std::isnormal(cl->frameTime))
    Fail("frame time out of range", args);
  if (!cl->autoplay.empty() && cl->autoplay != "win" && cl->autoplay != "lose")
    Fail("unknown autoplay accepted", args);
  return 0;
}

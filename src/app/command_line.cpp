/*
 * Turns the argument list into a CommandLine in one pass, then checks the options against the
 * command and each other. The pass validates each value as it is stored and sets bare words aside,
 * since their meaning depends on the command: a scene, a path, or an fx operation and its file.
 * Options may therefore stand before or after the target, and a repeated one keeps its last value.
 * The first fault fills the error and ends the parse, so the order of the checks decides which
 * message is shown. Paths are taken as text; none is opened here.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/file_read.h"

namespace boxer {

// Nothing ties this text to the parser: an option added to the loop below has to be added here by
// hand.
std::string Usage() {
  return "usage:\n"
         "  boxer play [scene] [--watch] [--inspect] [--autoplay win|lose|human] [--input FILE]\n"
         "                    [--frames N] [--verbose] [--log FILE]\n"
         "                    [--render-scale S]   draws S times the window's pixels (0.25 to 2)\n"
         "  boxer play [scene] --screenshot T1,T2,... --out DIR [--autoplay win|lose|human] "
         "[--input "
         "FILE] [--view]\n"
         "                    renders offscreen at 1080x1920 and writes a PNG at each simulated "
         "time\n"
         "  boxer sim <scene> [--frames N] [--seed S] [--dt SECONDS] [--autoplay win|lose|human]\n"
         "                    [--input FILE] [--record FILE] [--audio-out FILE.wav] [--quiet] "
         "[--view]\n"
         "                    --view ends with what the screen showed of the boxer, the bar and "
         "the boss\n"
         "  boxer check <file|folder>\n"
         "  boxer fx <FindObjects|RemoveAll|Explode> <file>   prepare a ragdoll in a content file\n"
         "options for every command: [--content DIR]\n"
         "scenes and checked files are paths under the content folder (content/scenes/level1.json\n"
         "or scenes/level1.json)\n";
}

namespace {

// Whole decimal numbers from min to max, both included. On failure out keeps its former value, so
// a default survives.
bool ParseInt(const std::string& s, int64_t min, int64_t max, int64_t& out) {
  if (s.empty()) return false;
  // strtoll sets errno on overflow but never clears it, so an old error would make a good number
  // fail.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // A character left at end refuses both "12x" and "abc", where end still points at the first
  // letter.
  if (errno || !end || *end || v < min || v > max) return false;
  out = v;
  return true;
}

// Comma-separated times in seconds, each from 0 to a day, in any order (kept sorted).
bool ParseTimes(const std::string& s, std::vector<double>& out) {
  // A repeated --screenshot replaces the earlier list instead of adding to it.
  out.clear();
  size_t start = 0;
  // The <= gives a trailing comma one more, empty item, which is then refused: for "0.5," start
  // becomes 4, equal to the size. With < that text would pass.
  while (start <= s.size()) {
    size_t comma = s.find(',', start);
    std::string item =
        s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    char* end = nullptr;
    double t = std::strtod(item.c_str(), &end);
    // The range is written as a negation so that "nan", which strtod accepts, fails it too: every
    // comparison with NaN is false.
    if (item.empty() || !end || *end || !(t >= 0 && t <= 86400)) return false;
    out.push_back(t);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::sort(out.begin(), out.end());
  return !out.empty();
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
  CommandLine cl;
  if (args.empty()) {
    error = "missing command";
    return std::nullopt;
  }
  // The list starts at the command itself, without the program's name.
  cl.command = args[0];
  if (cl.command != "play" && cl.command != "sim" && cl.command != "check" && cl.command != "fx") {
    error = "unknown command '" + cl.command + "'";
    return std::nullopt;
  }
  std::vector<std::string> positional;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i onto it, so the loop does not read it again
    // as an option. A value that is empty or starts with "--" counts as absent: "--out --view"
    // reports --out rather than naming a folder "--view". A single dash passes, so "-5" reaches
    // the range check and gets its message.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 0, 100000000, cl.frames)) {
        error = "--frames takes a whole number from 0 to 100000000, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      int64_t s;
      if (!value(v)) return std::nullopt;
      // The limit is that of the signed type strtoll returns, so the cast to the unsigned seed
      // cannot meet a negative number.
      if (!ParseInt(v, 0, INT64_MAX, s)) {
        error = "--seed takes a whole number, got '" + v + "'";
        return std::nullopt;
      }
      cl.seed = static_cast<uint64_t>(s);
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      double d = std::strtod(v.c_str(), &end);
      // Above a third of a second the engine caps the frame time, so a longer
      // frame would silently run slower than asked; below a ten-thousandth a
      // run of minutes takes millions of frames.
      constexpr double kShortest = 0.0001, kLongest = 1.0 / 3.0;
      // The small slack lets through a third rounded up in its last digits, such as 0.3333333334,
      // while 0.334 is refused.
      if (!end || *end || end == v.c_str() || !(d >= kShortest && d <= kLongest + 1e-9)) {
        error = "--dt takes seconds from 0.0001 to 0.333 (a third of a second), got '" + v + "'";
        return std::nullopt;
      }
      cl.frameTime = static_cast<float>(d);
    } else if (a == "--render-scale") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      double d = std::strtod(v.c_str(), &end);
      if (!end || *end || !(d >= 0.25 && d <= 2)) {
        error = "--render-scale takes a scale between 0.25 and 2, got '" + v + "'";
        return std::nullopt;
      }
      cl.renderScale = static_cast<float>(d);
    } else if (a == "--autoplay") {
      if (!value(v)) return std::nullopt;
      if (v != "win" && v != "lose" && v != "human") {
        error = "--autoplay takes win, lose or human, got '" + v + "'";
        return std::nullopt;
      }
      cl.autoplay = v;
    } else if (a == "--input") {
      if (!value(cl.inputFile)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(cl.recordFile)) return std::nullopt;
    } else if (a == "--content") {
      if (!value(cl.contentDir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      if (!ParseTimes(v, cl.screenshotTimes)) {
        error =
            "--screenshot takes simulated seconds separated by commas (0.5,16,63), got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--out") {
      if (!value(cl.outDir)) return std::nullopt;
    } else if (a == "--watch") {
      cl.watch = true;
    } else if (a == "--inspect") {
      cl.inspect = true;
    } else if (a == "--quiet") {
      cl.quiet = true;
    } else if (a == "--audio-out") {
      if (!value(cl.audioOut)) return std::nullopt;
    } else if (a == "--verbose") {
      cl.verbose = true;
    } else if (a == "--log") {
      if (!value(cl.logFile)) return std::nullopt;
    } else if (a == "--view") {
      cl.view = true;
    } else if (a.rfind("--", 0) == 0) {
      // Has to follow all the known names, as it catches whatever else starts with "--". A word
      // with a single dash is not caught and becomes a positional argument.
      error = "unknown option '" + a + "'";
      return std::nullopt;
    } else if (a.empty()) {
      error = "empty argument at position " + std::to_string(i);
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (cl.command != "play" && cl.command != "sim" && !cl.autoplay.empty()) {
    error = "--autoplay is for play and sim";
    return std::nullopt;
  }
  // These checks look at the stored values, not at whether an option was typed: "sim a.json
  // --render-scale 1" passes, since 1 is the default.
  if (cl.command != "play" && (!cl.screenshotTimes.empty() || !cl.outDir.empty() || cl.watch ||
                               cl.inspect || cl.renderScale != 1)) {
    error = "--screenshot, --out, --watch, --inspect and --render-scale are for play";
    return std::nullopt;
  }
  if (cl.command != "play" && (cl.verbose || !cl.logFile.empty())) {
    error = "--verbose and --log are for play";
    return std::nullopt;
  }
  if (cl.command != "sim" && !cl.audioOut.empty()) {
    error = "--audio-out is for sim";
    return std::nullopt;
  }
  // Looking at the times alone is enough for play, because any other command with times was turned
  // away above.
  if (cl.view && cl.command != "sim" && cl.screenshotTimes.empty()) {
    error = "--view is for sim and play --screenshot";
    return std::nullopt;
  }
  // Both or neither: the two differ exactly when one was given without the other, and the message
  // names the absent one.
  if (cl.screenshotTimes.empty() != cl.outDir.empty()) {
    error = cl.outDir.empty() ? "--screenshot needs --out DIR" : "--out needs --screenshot TIMES";
    return std::nullopt;
  }
  if (!cl.screenshotTimes.empty() && cl.autoplay.empty() && cl.inputFile.empty()) {
    error = "--screenshot needs --autoplay MODE or --input FILE to play the level";
    return std::nullopt;
  }
  // Only play can get here with times set. When both flags are given, the message names --watch.
  if (!cl.screenshotTimes.empty() && (cl.watch || cl.inspect)) {
    error = std::string(cl.watch ? "--watch" : "--inspect") +
            " is for the window, not for --screenshot";
    return std::nullopt;
  }
  if (cl.command == "fx") {
    // The operation comes first: boxer fx RemoveAll prefabs/boss.json
    if (positional.size() != 2) {
      error = "fx needs an operation (FindObjects, RemoveAll or Explode) and a content file";
      return std::nullopt;
    }
    if (positional[0] != "FindObjects" && positional[0] != "RemoveAll" &&
        positional[0] != "Explode") {
      error = "unknown fx operation '" + positional[0] + "' (FindObjects, RemoveAll or Explode)";
      return std::nullopt;
    }
    cl.operation = positional[0];
    // With the operation removed, the file is first in the list and the shared code below takes it
    // as the target. "fx RemoveAll prefabs/boss.json" ends with operation RemoveAll and target
    // prefabs/boss.json.
    positional.erase(positional.begin());
  }
  if (positional.size() > 1) {
    error = "unexpected argument '" + positional[1] + "'";
    return std::nullopt;
  }
  // An fx command always has its file by now, so the commands left are sim and check. Play may go
  // without a scene, and its target then stays empty.
  if (positional.empty() && cl.command != "play") {
    error = cl.command == "sim" ? "sim needs a scene file" : "check needs a file or folder";
    return std::nullopt;
  }
  if (!positional.empty()) cl.target = positional[0];
  return cl;
}

}  // namespace boxer

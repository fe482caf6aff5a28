#pragma once
/// Parsing of the `boxer` command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace boxer {

struct CommandLine {
  std::string command;    // play, sim, check, fx
  std::string operation;  // fx: FindObjects, RemoveAll or Explode
  std::string target;     // scene file or path to check
  int64_t frames = -1;    // -1: the command's default
  uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;
  std::string inputFile, recordFile;
  std::string autoplay;  // "", "win" or "lose"
  std::string contentDir;
  bool quiet = false;
  /// sim: end with the view line (ViewProbe); play --screenshot: each written
  /// frame's line also gives the boxer's box on the screen.
  bool view = false;
  /// play: simulated seconds at which frames are written as PNGs (rendered offscreen).
  std::vector<double> screenshotTimes;
  /// play: folder the screenshots go to.
  std::string outDir;
  /// play: reload the scene whenever its content file changes.
  bool watch = false;
  /// play: the object and field inspector over the window.
  bool inspect = false;
  /// sim: the whole mixed sound of the run, as a 16-bit stereo WAV at the mixer's rate.
  std::string audioOut;
  /// play: the debug log printed (otherwise only errors are).
  bool verbose = false;
  /// play: the debug log written to this file.
  std::string logFile;
  /// play: the drawn pixels against the shown ones (screenshots: against 1080 x 1920).
  float renderScale = 1;
};

/// The usage text printed on a bad command line.
std::string Usage();
/// Parses argv; on a fault returns nullopt and fills error (exit status 2).
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace boxer

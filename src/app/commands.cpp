#include "app/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>

#include "app/browser_play.h"
#include "app/content_path.h"
#include "app/modules.h"
#include "app/preflight.h"
#include "app/scene_watcher.h"
#include "app/view_probe.h"
#include "fx/ragdoll_prep.h"
#include "level/autoplay.h"
#include "level/level_list.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/file_read.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_trace.h"
#include "platform/render/render_system.h"
#include "platform/render/window_runner.h"
#include "run/game_progress.h"
#if HAVE_BOXER_DEVTOOLS
#include "platform/devtools/debug_overlay.h"
#endif
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/wav_capture_device.h"
#include "platform/services/social_sdk.h"

namespace boxer {

std::string DefaultContentDir() {
  if (const char* env = std::getenv("BOXER_CONTENT")) return env;
  return BOXER_CONTENT_DIR;
}

namespace {

std::string ContentDirOf(const CommandLine& cl) {
  return cl.contentDir.empty() ? DefaultContentDir() : cl.contentDir;
}

// A level loads with the others as its build list, so winning leads on to the next.
std::string LoadFirstScene(Engine& engine, const std::string& contentDir,
                           const std::string& scene) {
  return LoadLevel(engine, contentDir, scene);
}

// Every command's engine: its content folder and seed; the log reaches the
// terminal only through the command's own listener.
EngineConfig ConfigFor(const std::string& contentDir, const CommandLine& cl) {
  EngineConfig config;
  config.contentDir = contentDir;
  config.seed = cl.seed;
  config.echoLog = false;
  return config;
}

// Prints each fault and the refusal; true when there are none.
bool ReportFaults(const std::vector<ContentError>& faults, const char* command, std::ostream& err) {
  if (faults.empty()) return true;
  for (const ContentError& e : faults)
    err << command << ": " << EscapeControl(e.ToString()) << "\n";
  err << command << ": " << faults.size()
      << " fault(s) in what the scene loads; fix them before it can run\n";
  return false;
}

std::string FormatTime(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%8.3f", t);
  return buf;
}

// The name a command's messages start with; play keeps its own name also when it
// falls back to the headless run.
std::string Who(const CommandLine& cl) {
  return "boxer " + cl.command;
}

// Where the debug log goes: errors always to err, the other lines to out only when
// printLines, and every line to the --log file; errors are counted in *errors when
// given. Text from files is printed with its control characters escaped. False
// (said on err) when the log file cannot be made.
bool RouteLog(Engine& engine, const CommandLine& cl, bool printLines, std::ostream& out,
              std::ostream& err, int* errorsLogged = nullptr) {
  std::shared_ptr<std::ofstream> file;
  if (!cl.logFile.empty()) {
    file = std::make_shared<std::ofstream>(cl.logFile);
    if (!*file) {
      err << Who(cl) << ": " << cl.logFile << ": cannot write the log file\n";
      return false;
    }
  }
  engine.log().SetListener([file, printLines, errorsLogged, &out, &err](const LogLine& line) {
    const std::string text = EscapeControl(line.text);
    if (file) *file << FormatTime(line.time) << "  " << text << "\n";
    if (line.level == LogLevel::Error) {
      if (errorsLogged) ++*errorsLogged;
      err << "error: " << text << "\n";
    } else if (printLines) {
      out << FormatTime(line.time) << "  " << text << "\n";
    }
  });
  return true;
}

// The scene a run plays and the trace it replays, or false with the fault said on err.
bool ResolveRun(const CommandLine& cl, const std::string& contentDir, std::string& scene,
                InputTrace& trace, std::ostream& err) {
  std::string error;
  if (!ResolveContentPath(contentDir, cl.target, scene, error)) {
    err << Who(cl) << ": " << error << "\n";
    return false;
  }
  if (std::optional<LoadError> fault =
          cl.inputFile.empty() ? std::nullopt : trace.Load(cl.inputFile)) {
    err << Who(cl) << ": " << EscapeControl(fault->ToString()) << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunSim(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  const std::string who = Who(cl);
  std::string contentDir = ContentDirOf(cl);
  std::string scene, error;
  InputTrace trace, recording;
  if (!ResolveRun(cl, contentDir, scene, trace, err)) return 1;
  Engine engine(ConfigFor(contentDir, cl));
  SetUpModules(engine);
  // An autoplayed run prints its timeline instead of the log; play prints the log
  // only when asked to.
  const bool autoplay = !cl.autoplay.empty();
  const bool printLog = cl.command == "play" ? cl.verbose : !cl.quiet && !autoplay;
  int errorsLogged = 0;
  if (!RouteLog(engine, cl, printLog, out, err, &errorsLogged)) return 1;
  if (autoplay && !StartAutoplay(
                      engine, cl.autoplay, 0,
                      [&](const std::string& line) {
                        if (!cl.quiet) out << line << "\n";
                      },
                      cl.seed)) {
    err << who << ": unknown autoplay mode " << cl.autoplay << "\n";
    return 1;
  }
  WavCaptureDevice* capture = nullptr;
  if (!cl.audioOut.empty()) {
    auto device = std::make_unique<WavCaptureDevice>();
    if (!device->Open(cl.audioOut, error)) {
      err << who << ": " << error << "\n";
      return 1;
    }
    capture = device.get();  // owned by the audio system until the engine goes
    AudioSystem::Get().UseDevice(std::move(device));
  }
  if (cl.view) engine.System<ViewProbe>();  // before the load, so it sees the level
  InputSystem& input = engine.System<InputSystem>();
  if (!cl.inputFile.empty()) input.Play(&trace);
  if (!cl.recordFile.empty()) input.Record(&recording);
  if (!ReportFaults(CheckBeforeRun(scene), who.c_str(), err)) return 1;
  if (std::string e = LoadFirstScene(engine, contentDir, scene); !e.empty()) return 1;
  int64_t frames = cl.frames >= 0 ? cl.frames : (autoplay ? 60 * 600 : 600);
  bool finished = !autoplay;
  for (int64_t i = 0; i < frames; ++i) {
    engine.Frame(cl.frameTime);
    if (autoplay && AutoplayFinished(engine)) {
      frames = i + 1;
      finished = true;
    }
  }
  if (!cl.recordFile.empty() && !recording.Save(cl.recordFile, error)) {
    err << who << ": " << error << "\n";
    return 1;
  }
  if (capture && !capture->Finish(error)) {
    err << who << ": " << error << "\n";
    return 1;
  }
  char summary[64];
  std::snprintf(summary, sizeof summary, "frames=%lld time=%.3f\n", static_cast<long long>(frames),
                engine.time().time);
  out << summary;
  if (autoplay) out << AutoplayOutcomeLine(engine) << "\n";
  if (cl.view) out << engine.System<ViewProbe>().figures().Line() << "\n";
  // A run that logged an error did not run as its content says, whatever its end.
  if (errorsLogged) err << who << ": " << errorsLogged << " error(s) logged during the run\n";
  return finished && !errorsLogged ? 0 : 1;
}

int RunCheck(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  std::string contentDir = ContentDirOf(cl);
  std::string target, error;
  if (!ResolveContentPath(contentDir, cl.target, target, error)) {
    err << "boxer check: " << error << "\n";
    return 1;
  }
  Engine engine(ConfigFor(contentDir, cl));
  SetUpModules(engine);
  std::vector<std::string> files;
  fs::path full = fs::path(contentDir) / target;
  if (fs::is_directory(full)) {
    for (auto& entry : fs::recursive_directory_iterator(full))
      // Not only regular files: a FIFO or a device where a sound should be is a fault to report.
      if (!entry.is_directory() && ContentLoader::Checks(entry.path().string()))
        files.push_back(fs::path(entry.path()).lexically_relative(contentDir).generic_string());
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(target);
  }
  size_t faults = 0;
  // A fault in a shared file is reported where it is first met, not again
  // for every file that uses it.
  std::set<std::string> seen;
  auto report = [&](const std::vector<ContentError>& found) {
    for (const ContentError& e : found) {
      if (!seen.insert(e.ToString()).second) continue;
      out << EscapeControl(e.ToString()) << "\n";
      ++faults;
    }
  };
  bool languages = false;
  for (const std::string& f : files) {
    report(ContentLoader::CheckFile(f));
    languages = languages || f.rfind("loc/", 0) == 0;
  }
  // A language table is also checked against the English one the screens use.
  if (languages) report(CheckLanguageTables());
  out << "checked " << files.size() << " file(s): " << faults << " fault(s)\n";
  return faults ? 1 : 0;
}

int RunFx(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  std::string contentDir = ContentDirOf(cl);
  std::string target, error;
  if (!ResolveContentPath(contentDir, cl.target, target, error)) {
    err << "boxer fx: " << error << "\n";
    return 1;
  }
  Engine engine(ConfigFor(contentDir, cl));
  SetUpModules(engine);
  ContentToolResult result = PrepareRagdoll(target, cl.operation);
  for (const std::string& line : result.lines) (result.ok ? out : err) << line << "\n";
  return result.ok ? 0 : 1;
}

namespace {

// The name a screenshot at t seconds gets: frame_0016.50.png sorts by time.
std::string ScreenshotName(double t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "frame_%07.2f.png", t);
  return buf;
}

}  // namespace

int RunScreenshots(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  std::string contentDir = ContentDirOf(cl);
  std::string scene, error;
  InputTrace trace;
  if (!ResolveRun(cl, contentDir, scene, trace, err)) return 1;
  std::error_code ec;
  fs::create_directories(cl.outDir, ec);
  if (ec || !fs::is_directory(cl.outDir)) {
    err << "boxer play: cannot make the folder " << cl.outDir << ": " << ec.message() << "\n";
    return 1;
  }
  Engine engine(ConfigFor(contentDir, cl));
  SetUpModules(engine);
  if (!cl.autoplay.empty() && !StartAutoplay(
                                  engine, cl.autoplay, 0, [](const std::string&) {}, cl.seed)) {
    err << "boxer play: unknown autoplay mode " << cl.autoplay << "\n";
    return 1;
  }
  if (!RouteLog(engine, cl, cl.verbose, out, err)) return 1;
  // Opened before the scene loads, so the canvas lays out for the phone's screen.
  RenderSystem& renderer = engine.System<RenderSystem>();
  RenderOptions options;
  options.window.offscreen = true;
  options.renderScale = cl.renderScale;
  if (!renderer.Open(options, error)) {
    err << "boxer play: cannot render offscreen: " << error << "\n";
    return 1;
  }
  // Only the asked-for moments are drawn: the run in between is the headless one.
  renderer.renderEachFrame = false;
  if (cl.view) engine.System<ViewProbe>();
  InputSystem& input = engine.System<InputSystem>();
  if (!cl.inputFile.empty()) input.Play(&trace);
  if (!ReportFaults(CheckBeforeRun(scene), "boxer play", err)) return 1;
  if (std::string e = LoadFirstScene(engine, contentDir, scene); !e.empty()) return 1;
  const int64_t frames = cl.frames >= 0 ? cl.frames : 60 * 600;
  size_t next = 0;
  const std::vector<double>& times = cl.screenshotTimes;
  for (int64_t i = 0; i < frames && next < times.size(); ++i) {
    engine.Frame(cl.frameTime);
    // The frame shown for t is the first whose end reaches t (within rounding of the frame time).
    while (next < times.size() && engine.time().time + 1e-6 >= times[next]) {
      renderer.Render();
      std::string path = (fs::path(cl.outDir) / ScreenshotName(times[next])).string();
      if (!renderer.device()->SaveScreenshot(path, error)) {
        err << "boxer play: " << error << "\n";
        return 1;
      }
      char line[160];
      int n = std::snprintf(line, sizeof line, " at t=%.3f", engine.time().time);
      // The boxer's box in pixels from the top left, as an image viewer shows it.
      if (ScreenBox b = engine.System<ViewProbe>().boxerBox(); cl.view && b.valid)
        std::snprintf(line + n, sizeof line - n, " boxer_box=%.0f,%.0f,%.0f,%.0f", b.x0,
                      1920 - b.y1, b.x1, 1920 - b.y0);
      if (!cl.quiet || cl.view) out << "wrote " << path << line << "\n";
      ++next;
    }
  }
  if (next < times.size()) {
    err << "boxer play: the run ended at t=" << engine.time().time << " before the frame at "
        << times[next] << " s\n";
    return 1;
  }
  return 0;
}

namespace {

// What a window's frames use. On the heap: in a page they run after the call
// that opened the window has returned.
struct PlaySession {
  CommandLine cl;
  InputTrace trace;
  std::unique_ptr<Engine> engine;  // last: it goes first, before what it reads
};

}  // namespace

int RunPlayWindow(const CommandLine& command, bool offscreen, std::ostream& out, std::ostream& err,
                  bool levelNamed) {
  namespace fs = std::filesystem;
  auto session = std::make_unique<PlaySession>();
  session->cl = command;
  const CommandLine& cl = session->cl;
  const std::string who = Who(cl);
  std::string contentDir = ContentDirOf(cl);
  std::string scene, error;
  InputTrace& trace = session->trace;
  if (!ResolveRun(cl, contentDir, scene, trace, err)) return 1;
  session->engine = std::make_unique<Engine>(ConfigFor(contentDir, cl));
  Engine& engine = *session->engine;
  SetUpModules(engine);
  if (!RouteLog(engine, cl, cl.verbose, out, err)) return 1;
  if (!cl.autoplay.empty() && !StartAutoplay(
                                  engine, cl.autoplay, 0,
                                  [&](const std::string& line) {
                                    if (cl.verbose) out << line << "\n";
                                  },
                                  cl.seed)) {
    err << who << ": unknown autoplay mode " << cl.autoplay << "\n";
    return 1;
  }
  // Before the level loads, so its first sounds already reach the sound card.
  AudioSystem::Get().UseDevice(std::make_unique<SdlAudioDevice>());
  if (const std::string& why = AudioSystem::Get().engine().deviceError(); !why.empty())
    err << who << ": no sound device (" << why << "); playing on without sound\n";
  if (!cl.inputFile.empty()) engine.System<InputSystem>().Play(&trace);
  // Only a person's game keeps settings and progress between starts; without
  // a level named it goes on at the level reached.
  if (!offscreen && cl.autoplay.empty() && cl.inputFile.empty()) {
    GameProgress& progress = engine.System<GameProgress>();
    if (std::string folder = SaveFolder(); !folder.empty())
      progress.PersistTo((fs::path(folder) / "save.json").string());
    if (!levelNamed) {
      std::vector<std::string> levels = LevelScenes(contentDir);
      if (!levels.empty()) {
        const int level = progress.data().levelReached;
        progress.StartAt(level);
        scene = levels[static_cast<size_t>(level - 1) % levels.size()];
      }
    }
  }
  if (!ReportFaults(CheckBeforeRun(scene), who.c_str(), err)) return 1;
  if (!LoadFirstScene(engine, contentDir, scene).empty()) return 1;
  if (cl.watch) {
    engine.System<SceneWatcher>().Watch(scene);
    out << who << ": watching " << scene << "; saving it reloads the level\n";
  }
  WindowRunOptions options;
  options.render.window.offscreen = offscreen;
  options.render.renderScale = cl.renderScale;
  // A replay's input and the autoplayer count frames, so they see the frame time
  // of the run they reproduce rather than the display's.
  if (!cl.inputFile.empty() || !cl.autoplay.empty()) options.fixedFrameTime = cl.frameTime;
  options.maxFrames = cl.frames;
  options.onVisibilityChanged = [&engine](bool visible) {
    // The game pauses through the social SDK's hide/show callback, as on a phone.
    engine.System<SocialSdk>().NotifyVisibility(visible);
    // Sound stops with the window, as a phone's does when the app goes to the background.
    AudioSystem::Get().engine().device().SetPaused(!visible);
  };
#if HAVE_BOXER_DEVTOOLS
  if (cl.inspect) engine.System<DebugOverlay>().Enable();
#else
  if (cl.inspect)
    err << who << ": --inspect needs libimgui-dev at build time; playing without it\n";
#endif
  if (InBrowser()) {
    // The page's animation frames run the game from here on.
    if (!StartPageLoop(engine, options, error)) {
      err << who << ": " << error << "\n";
      return 1;
    }
    session.release();  // lives as long as the page
    return 0;
  }
  int rc = RunWindow(engine, options, error);
#if HAVE_BOXER_DEVTOOLS
  if (cl.inspect) engine.System<DebugOverlay>().Shutdown();
#endif
  if (rc == 0) return 0;
  err << who << ": " << error << "; running the level headless instead\n";
  return kNoWindow;
}

int RunPlay(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  CommandLine play = cl;
  if (play.target.empty())
    play.target = fs::exists(fs::path(ContentDirOf(cl)) / "scenes/level1.json")
                      ? "scenes/level1.json"
                      : "scenes/sample.json";
  if (!cl.screenshotTimes.empty()) return RunScreenshots(play, out, err);
  // Without a display server there is no window to open: say so in one line
  // before touching the video or sound devices.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || InBrowser()) {
    int rc = RunPlayWindow(play, /*offscreen=*/false, out, err, /*levelNamed=*/!cl.target.empty());
    if (rc != kNoWindow) return rc;
  } else {
    err << "boxer play: no display; running the level headless"
        << (cl.inputFile.empty() ? " with the autoplayer\n" : "\n");
  }
  if (play.autoplay.empty() && play.inputFile.empty()) play.autoplay = "win";
  return RunSim(play, out, err);
}

int RunCommand(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  if (cl.command == "sim") return RunSim(cl, out, err);
  if (cl.command == "check") return RunCheck(cl, out, err);
  if (cl.command == "fx") return RunFx(cl, out, err);
  return RunPlay(cl, out, err);
}

}  // namespace boxer

#include "app/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>

#include "app/content_path.h"
#include "app/modules.h"
#include "app/preflight.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/file_read.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_trace.h"
#if HAVE_BOXER_LEVEL
#include "level/autoplay.h"
#endif
#if HAVE_BOXER_FX
#include "fx/ragdoll_prep.h"
#endif
#if HAVE_BOXER_RENDER
#include "platform/render/render_system.h"
#include "platform/render/window_runner.h"
#endif
#include "app/scene_watcher.h"
#if HAVE_BOXER_DEVTOOLS
#include "platform/devtools/debug_overlay.h"
#endif
#if HAVE_BOXER_AUDIO_ENGINE
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_device.h"
#endif
#if HAVE_BOXER_SERVICES
#include "platform/services/social_sdk.h"
#endif

namespace boxer {

std::string DefaultContentDir() {
  if (const char* env = std::getenv("BOXER_CONTENT")) return env;
  return BOXER_CONTENT_DIR;
}

namespace {

std::string ContentDirOf(const CommandLine& cl) {
  return cl.contentDir.empty() ? DefaultContentDir() : cl.contentDir;
}

// Every command's engine: its content folder and seed, the log echoed to the
// terminal only where nothing else prints the run.
EngineConfig ConfigFor(const std::string& contentDir, const CommandLine& cl, bool echoLog = false) {
  EngineConfig config;
  config.contentDir = contentDir;
  config.seed = cl.seed;
  config.echoLog = echoLog;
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

}  // namespace

int RunSim(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  std::string contentDir = ContentDirOf(cl);
  std::string scene, error;
  if (!ResolveContentPath(contentDir, cl.target, scene, error)) {
    err << "boxer sim: " << error << "\n";
    return 1;
  }
  InputTrace trace, recording;
  if (!cl.inputFile.empty() && !trace.Load(cl.inputFile, error)) {
    err << "boxer sim: " << error << "\n";
    return 1;
  }
  Engine engine(ConfigFor(contentDir, cl));
  SetUpModules(engine);
  // An autoplayed run prints its timeline instead of the log.
  const bool autoplay = !cl.autoplay.empty();
#if HAVE_BOXER_LEVEL
  if (autoplay && !StartAutoplay(
                      engine, cl.autoplay, 0,
                      [&](const std::string& line) {
                        if (!cl.quiet) out << line << "\n";
                      },
                      cl.seed)) {
    err << "boxer sim: unknown autoplay mode " << cl.autoplay << "\n";
    return 1;
  }
#endif
  int errorsLogged = 0;
  engine.log().SetListener([&](const LogLine& line) {
    if (line.level == LogLevel::Error) {
      ++errorsLogged;
      err << "error: " << EscapeControl(line.text) << "\n";
    } else if (!cl.quiet && !autoplay)
      out << FormatTime(line.time) << "  " << EscapeControl(line.text) << "\n";
  });
  InputSystem& input = engine.System<InputSystem>();
  if (!cl.inputFile.empty()) input.Play(&trace);
  if (!cl.recordFile.empty()) input.Record(&recording);
  if (!ReportFaults(CheckBeforeRun(scene), "boxer sim", err)) return 1;
  engine.scenes().SetBuildList({scene});
  if (std::string e = engine.scenes().LoadSceneNow(0); !e.empty()) return 1;
  int64_t frames = cl.frames >= 0 ? cl.frames : (autoplay ? 60 * 600 : 600);
  bool finished = !autoplay;
  for (int64_t i = 0; i < frames; ++i) {
    engine.Frame(cl.frameTime);
#if HAVE_BOXER_LEVEL
    if (autoplay && AutoplayFinished(engine)) {
      frames = i + 1;
      finished = true;
    }
#endif
  }
  if (!cl.recordFile.empty() && !recording.Save(cl.recordFile, error)) {
    err << "boxer sim: " << error << "\n";
    return 1;
  }
  char summary[64];
  std::snprintf(summary, sizeof summary, "frames=%lld time=%.3f\n", static_cast<long long>(frames),
                engine.time().time);
  out << summary;
#if HAVE_BOXER_LEVEL
  if (autoplay) out << AutoplayOutcomeLine(engine) << "\n";
#endif
  // A run that logged an error did not run as its content says, whatever its end.
  if (errorsLogged) err << "boxer sim: " << errorsLogged << " error(s) logged during the run\n";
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
  for (const std::string& f : files) {
    for (const ContentError& e : ContentLoader::CheckFile(f)) {
      if (!seen.insert(e.ToString()).second) continue;
      out << EscapeControl(e.ToString()) << "\n";
      ++faults;
    }
  }
  err << "checked " << files.size() << " file(s): " << faults << " fault(s)\n";
  return faults ? 1 : 0;
}

int RunFx(const CommandLine& cl, std::ostream& out, std::ostream& err) {
#if HAVE_BOXER_FX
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
#else
  (void)cl;
  (void)out;
  err << "boxer fx: the effects module is not built in\n";
  return 1;
#endif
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
#if HAVE_BOXER_RENDER
  namespace fs = std::filesystem;
  std::string contentDir = ContentDirOf(cl);
  std::string scene, error;
  if (!ResolveContentPath(contentDir, cl.target, scene, error)) {
    err << "boxer play: " << error << "\n";
    return 1;
  }
  InputTrace trace;
  if (!cl.inputFile.empty() && !trace.Load(cl.inputFile, error)) {
    err << "boxer play: " << error << "\n";
    return 1;
  }
  std::error_code ec;
  fs::create_directories(cl.outDir, ec);
  if (ec || !fs::is_directory(cl.outDir)) {
    err << "boxer play: cannot make the folder " << cl.outDir << ": " << ec.message() << "\n";
    return 1;
  }
  Engine engine(ConfigFor(contentDir, cl));
  SetUpModules(engine);
#if HAVE_BOXER_LEVEL
  if (!cl.autoplay.empty() && !StartAutoplay(
                                  engine, cl.autoplay, 0, [](const std::string&) {}, cl.seed)) {
    err << "boxer play: unknown autoplay mode " << cl.autoplay << "\n";
    return 1;
  }
#endif
  engine.log().SetListener([&](const LogLine& line) {
    if (line.level == LogLevel::Error) err << "error: " << EscapeControl(line.text) << "\n";
  });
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
  InputSystem& input = engine.System<InputSystem>();
  if (!cl.inputFile.empty()) input.Play(&trace);
  if (!ReportFaults(CheckBeforeRun(scene), "boxer play", err)) return 1;
  engine.scenes().SetBuildList({scene});
  if (std::string e = engine.scenes().LoadSceneNow(0); !e.empty()) return 1;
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
      char line[96];
      std::snprintf(line, sizeof line, " at t=%.3f\n", engine.time().time);
      if (!cl.quiet) out << "wrote " << path << line;
      ++next;
    }
  }
  if (next < times.size()) {
    err << "boxer play: the run ended at t=" << engine.time().time << " before the frame at "
        << times[next] << " s\n";
    return 1;
  }
  return 0;
#else
  (void)cl;
  (void)out;
  err << "boxer play: no renderer in this build, so no screenshots\n";
  return 1;
#endif
}

#if HAVE_BOXER_RENDER
std::unique_ptr<Engine> MakePlayEngine(const CommandLine& cl, std::ostream& out,
                                       std::ostream& err) {
  namespace fs = std::filesystem;
  std::string contentDir = ContentDirOf(cl);
  std::string target = cl.target;
  if (target.empty())
    target = fs::exists(fs::path(contentDir) / "scenes/level1.json") ? "scenes/level1.json"
                                                                     : "scenes/sample.json";
  std::string scene, error;
  if (!ResolveContentPath(contentDir, target, scene, error)) {
    err << "boxer play: " << error << "\n";
    return nullptr;
  }
  auto engine = std::make_unique<Engine>(ConfigFor(contentDir, cl, /*echoLog=*/true));
  SetUpModules(*engine);
  if (!ReportFaults(CheckBeforeRun(scene), "boxer play", err)) return nullptr;
#if HAVE_BOXER_LEVEL
  if (!cl.autoplay.empty() &&
      !StartAutoplay(
          *engine, cl.autoplay, 0, [&out](const std::string& line) { out << line << "\n"; },
          cl.seed)) {
    err << "boxer play: unknown autoplay mode " << cl.autoplay << "\n";
    return nullptr;
  }
#endif
  engine->scenes().SetBuildList({scene});
  if (!engine->scenes().LoadSceneNow(0).empty()) return nullptr;
  if (cl.watch) {
    engine->System<SceneWatcher>().Watch((fs::path(contentDir) / scene).string());
    out << "boxer play: watching " << scene << "; saving it reloads the level\n";
  }
#if HAVE_BOXER_AUDIO_ENGINE
  AudioSystem::Get().UseDevice(std::make_unique<SdlAudioDevice>());
#endif
  return engine;
}

WindowRunOptions PlayWindowOptions(Engine& engine, const CommandLine& cl) {
  WindowRunOptions options;
  options.render.renderScale = cl.renderScale;
  options.onVisibilityChanged = [&engine](bool visible) {
#if HAVE_BOXER_SERVICES
    // The game pauses through the social SDK's hide/show callback, as on a phone.
    engine.System<SocialSdk>().NotifyVisibility(visible);
#endif
#if HAVE_BOXER_AUDIO_ENGINE
    // Sound stops with the window, as a phone's does when the app goes to the background.
    AudioSystem::Get().engine().device().SetPaused(!visible);
#endif
    (void)engine;
    (void)visible;
  };
  return options;
}
#endif

int RunPlay(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  CommandLine sim = cl;
  sim.command = "sim";
  if (sim.target.empty())
    sim.target = fs::exists(fs::path(ContentDirOf(cl)) / "scenes/level1.json")
                     ? "scenes/level1.json"
                     : "scenes/sample.json";
  if (!cl.screenshotTimes.empty()) return RunScreenshots(sim, out, err);
#if HAVE_BOXER_RENDER
  // Without a display server there is no window to open: say so in one line
  // before touching the video or sound devices.
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!display) err << "boxer play: no display; running the level headless with the autoplayer\n";
  if (cl.autoplay.empty() && display) {
    std::unique_ptr<Engine> engine = MakePlayEngine(cl, out, err);
    if (!engine) return 1;
    WindowRunOptions options = PlayWindowOptions(*engine, cl);
#if HAVE_BOXER_DEVTOOLS
    if (cl.inspect) engine->System<DebugOverlay>().Enable();
#else
    if (cl.inspect)
      err << "boxer play: --inspect needs libimgui-dev at build time; playing without it\n";
#endif
    std::string error;
    int rc = RunWindow(*engine, options, error);
#if HAVE_BOXER_DEVTOOLS
    if (cl.inspect) engine->System<DebugOverlay>().Shutdown();
#endif
    if (rc == 0) return 0;
    err << "boxer play: " << error << "; running the level headless instead\n";
  }
#else
  err << "boxer play: no renderer in this build; running the level headless instead\n";
#endif
  if (sim.autoplay.empty()) sim.autoplay = "win";
  return RunSim(sim, out, err);
}

int RunCommand(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  if (cl.command == "sim") return RunSim(cl, out, err);
  if (cl.command == "check") return RunCheck(cl, out, err);
  if (cl.command == "fx") return RunFx(cl, out, err);
  return RunPlay(cl, out, err);
}

}  // namespace boxer

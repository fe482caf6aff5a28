/*
 * Runs the engine on a content folder in the temp directory, rewrites files there as an editor
 * would, and checks what the scene watcher makes of it. Each edit follows one path: the file is
 * written, LookNow polls for the change, one frame runs, and then the counters, the shown error or
 * the screen are read. The first test needs no graphics and judges by counters and objects found
 * by name. The second draws offscreen and compares the picture's brightness before and after a
 * broken save.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/heartbeat.h"
#include "app/modules.h"
#include "app/scene_watcher.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/scene_manager.h"
#include "platform/render/gl_context.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"

namespace boxer {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, since the iterator over a failed stream
// equals the end iterator at once.
std::string ReadAllText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of its statement, so the whole text is on disk before the
// caller polls the watcher. Missing folders are created first, because opening a stream does not
// create them.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The second object comes from the template file, so the scene text stays the same when only the
// template is edited.
std::string Scene(const std::string& name) {
  return R"({"objects": [{"name": ")" + name + R"("}, {"template": "prefabs/beater.json"}]})";
}

std::string Prefab(float interval) {
  return R"({"object": {"name": "Beater", "components": [{"type": "Heartbeat", "interval": )" +
         std::to_string(interval) + "}]}}";
}

// Gives -1 when the object or its component is missing. The tests expect positive intervals, so a
// lost beater fails the comparison instead of dereferencing null.
float IntervalOfBeater() {
  GameObject* g = FindObject("Beater");
  Heartbeat* h = g ? g->GetComponent<Heartbeat>() : nullptr;
  return h ? h->interval : -1;
}

// A designer saves a broken scene, then a fixed one, then edits a template,
// while the game runs: the broken save leaves the running scene in place with
// the fault shown, the fixed save replaces it, the template edit reaches the
// reloaded objects.
TEST(Watch, ReloadsOnlyContentThatLoadsAndKeepsTheRunningScene) {
  const fs::path dir = fs::path(testing::TempDir()) / "watch_content";
  // The folder name is fixed, so files left by an earlier run would otherwise be part of this one.
  fs::remove_all(dir);
  Write(dir / "scenes/s.json", Scene("Ground"));
  Write(dir / "prefabs/beater.json", Prefab(1));
  EngineConfig config;
  config.contentDir = dir.string();
  config.echoLog = false;
  Engine engine(config);
  SetUpModules(engine);
  engine.scenes().SetBuildList({"scenes/s.json"});
  ASSERT_EQ(engine.scenes().LoadSceneNow(0), "");
  SceneWatcher& watcher = engine.System<SceneWatcher>();
  watcher.Watch("scenes/s.json");
  // Nothing was written since Watch, so the first look must find no change. This makes each later
  // true result the work of the write before it.
  EXPECT_FALSE(watcher.LookNow());

  Write(dir / "scenes/s.json",
        R"({"objects": [{"name": "Half", "components": [{"type": "Nope"}]}]})");
  // True means a change was noticed, not that it loaded: this save is refused and still gives
  // true.
  EXPECT_TRUE(watcher.LookNow());
  engine.Frame(1.f / 60);
  EXPECT_EQ(watcher.refusals(), 1);
  EXPECT_NE(watcher.shownError().find("scenes/s.json:1:"), std::string::npos)
      << watcher.shownError();
  EXPECT_NE(watcher.shownError().find("unknown component type \"Nope\""), std::string::npos);
  EXPECT_NE(FindObject("Ground"), nullptr) << "the running scene must stay";
  EXPECT_EQ(FindObject("Half"), nullptr);
  GameObject* overlay = FindObject("Reload Error");
  ASSERT_NE(overlay, nullptr) << "the fault is shown over the scene";

  Write(dir / "scenes/s.json", Scene("Meadow"));
  EXPECT_TRUE(watcher.LookNow());
  engine.Frame(1.f / 60);
  // The first LoadSceneNow is not counted: the fixed save is reload number 1, and refusals are
  // kept in a counter of their own.
  EXPECT_EQ(watcher.reloads(), 1);
  EXPECT_EQ(watcher.shownError(), "");
  EXPECT_EQ(FindObject("Reload Error"), nullptr) << "the shown fault goes with the fix";
  EXPECT_EQ(FindObject("Ground"), nullptr);
  EXPECT_NE(FindObject("Meadow"), nullptr);
  EXPECT_FLOAT_EQ(IntervalOfBeater(), 1);

  // A template edit alone reloads, and a broken one is refused like a scene.
  Write(dir / "prefabs/beater.json", Prefab(2.5f));
  // The scene file is untouched here, so the watcher has to follow the template the scene uses as
  // well as the scene itself.
  EXPECT_TRUE(watcher.LookNow());
  engine.Frame(1.f / 60);
  EXPECT_EQ(watcher.reloads(), 2);
  EXPECT_FLOAT_EQ(IntervalOfBeater(), 2.5f);
  Write(
      dir / "prefabs/beater.json",
      R"({"object": {"name": "Beater", "components": [{"type": "Heartbeat", "interval": "x"}]}})");
  // The interval is now a string where a number belongs. The JSON still parses, so the fault lies
  // in the value's type.
  EXPECT_TRUE(watcher.LookNow());
  engine.Frame(1.f / 60);
  EXPECT_EQ(watcher.refusals(), 2);
  EXPECT_NE(watcher.shownError().find("prefabs/beater.json:1:"), std::string::npos)
      << watcher.shownError();
  EXPECT_FLOAT_EQ(IntervalOfBeater(), 2.5f) << "the running objects keep their template";
  // The scene still reloads from what is in the cache once the template is fixed.
  Write(dir / "prefabs/beater.json", Prefab(0.5f));
  EXPECT_TRUE(watcher.LookNow());
  engine.Frame(1.f / 60);
  EXPECT_EQ(watcher.reloads(), 3);
  EXPECT_FLOAT_EQ(IntervalOfBeater(), 0.5f);
}

// What a designer sees: the running level dimmed under the fault's text.
TEST(Watch, TheFaultShowsOverTheRunningScene) {
  std::string reason;
  if (!OffscreenGlAvailable(&reason)) GTEST_SKIP() << "no offscreen GL ES 3.0 context: " << reason;
  const fs::path dir = fs::path(testing::TempDir()) / ("watch_view_" + std::to_string(getpid()));
  fs::remove_all(dir);
  // The test overwrites a level, so it works on a copy. The folder is cleared first because
  // fs::copy without an overwrite option fails on files that already exist.
  fs::copy(BOXER_CONTENT_DIR, dir, fs::copy_options::recursive);
  EngineConfig config;
  config.contentDir = dir.string();
  config.echoLog = false;
  Engine engine(config);
  SetUpModules(engine);
  RenderSystem& renderer = engine.System<RenderSystem>();
  RenderOptions options;
  options.window.offscreen = true;
  ASSERT_TRUE(renderer.Open(options, reason)) << reason;
  engine.scenes().SetBuildList({"scenes/level1.json"});
  ASSERT_EQ(engine.scenes().LoadSceneNow(0), "");
  SceneWatcher& watcher = engine.System<SceneWatcher>();
  watcher.Watch("scenes/level1.json");
  // Half a second of game time passes before the first measurement, so the reference picture is of
  // a running level.
  for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60);
  // Draws a frame and returns the mean of red, green and blue on a scale from 0 (black) to 1
  // (white), leaving alpha out. One white and one black pixel give a sum of 765 over 2 * 3 * 255 =
  // 1530, so 0.5.
  auto brightness = [&] {
    renderer.Render();
    std::vector<uint8_t> rgba;
    renderer.device()->ReadScreen(rgba);
    double sum = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
    return sum / double(rgba.size() / 4 * 3 * 255);
  };
  const double running = brightness();
  std::string text = ReadAllText(dir / "scenes/level1.json");
  // Half of the level's text leaves its JSON unclosed, a fault of syntax where the first test uses
  // faults of content.
  Write(dir / "scenes/level1.json", text.substr(0, text.size() / 2));
  ASSERT_TRUE(watcher.LookNow());
  engine.Frame(1.f / 60);
  const double shown = brightness();
  // The picture is saved only when the environment variable names a file; the checks do not depend
  // on it.
  if (const char* out = std::getenv("BOXER_WATCH_SHOT"))
    renderer.device()->SaveScreenshot(out, reason);
  // The two bounds work together: with a running brightness of 0.5 the dimmed picture must lie
  // below 0.3, yet above 0.01, so a fully black screen fails too.
  EXPECT_LT(shown, running * 0.6) << "the scene is dimmed under the fault";
  EXPECT_GT(shown, 0.01) << "and still seen";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace boxer

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/heartbeat.h"
#include "app/modules.h"
#include "app/scene_watcher.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/scene_manager.h"

namespace boxer {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string Scene(const std::string& name) {
  return R"({"objects": [{"name": ")" + name + R"("}, {"template": "prefabs/beater.json"}]})";
}

std::string Prefab(float interval) {
  return R"({"object": {"name": "Beater", "components": [{"type": "Heartbeat", "interval": )" +
         std::to_string(interval) + "}]}}";
}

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
  EXPECT_FALSE(watcher.LookNow());

  Write(dir / "scenes/s.json",
        R"({"objects": [{"name": "Half", "components": [{"type": "Nope"}]}]})");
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
  EXPECT_EQ(watcher.reloads(), 1);
  EXPECT_EQ(watcher.shownError(), "");
  EXPECT_EQ(FindObject("Reload Error"), nullptr) << "the shown fault goes with the fix";
  EXPECT_EQ(FindObject("Ground"), nullptr);
  EXPECT_NE(FindObject("Meadow"), nullptr);
  EXPECT_FLOAT_EQ(IntervalOfBeater(), 1);

  // A template edit alone reloads, and a broken one is refused like a scene.
  Write(dir / "prefabs/beater.json", Prefab(2.5f));
  EXPECT_TRUE(watcher.LookNow());
  engine.Frame(1.f / 60);
  EXPECT_EQ(watcher.reloads(), 2);
  EXPECT_FLOAT_EQ(IntervalOfBeater(), 2.5f);
  Write(
      dir / "prefabs/beater.json",
      R"({"object": {"name": "Beater", "components": [{"type": "Heartbeat", "interval": "x"}]}})");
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

}  // namespace
}  // namespace boxer

// What the screen shows of a run, measured from the pose the camera is drawn
// with: the boxer whole and readable on the screen through the run, the
// strength bar on his head, the flying boss in view from the launch to the win.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/modules.h"
#include "app/view_probe.h"
#include "level/autoplay.h"
#include "level/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "player/fx_kangaroo.h"
#include "run/run_state.h"
#include "ui/ui_game.h"
#include "ui/ui_page.h"

namespace boxer {
namespace {

// The view line's figures by name ("none" reads as -1).
std::map<std::string, double> ViewLine(const std::string& out) {
  std::map<std::string, double> figures;
  size_t at = out.rfind("\nview ");
  EXPECT_NE(at, std::string::npos) << out;
  if (at == std::string::npos) return figures;
  std::istringstream line(out.substr(at + 6));
  std::string item;
  while (line >> item) {
    size_t eq = item.find('=');
    std::string value = item.substr(eq + 1);
    figures[item.substr(0, eq)] = value == "none" ? -1 : std::stod(value);
  }
  return figures;
}

std::string Sim(const std::vector<std::string>& args) {
  std::string error;
  auto cl = ParseCommandLine(args, error);
  EXPECT_TRUE(cl) << error;
  std::ostringstream out, err;
  EXPECT_EQ(RunCommand(*cl, out, err), 0) << err.str();
  return out.str();
}

TEST(View, EveryAutoplayedRunKeepsTheBoxerAndTheBossInView) {
  struct Case {
    const char* level;
    const char* mode;
    const char* seed;
    const char* outcome;  // empty: either
  } const cases[] = {{"level1", "win", "1", "won"}, {"level1", "lose", "1", "dead"},
                     {"level1", "human", "1", ""},  {"level1", "human", "2", ""},
                     {"level1", "human", "3", ""},  {"level3", "human", "4", ""},
                     {"level5", "win", "1", "won"}, {"level5", "lose", "1", "dead"}};
  for (const Case& c : cases) {
    std::string out = Sim({"sim", std::string("scenes/") + c.level + ".json", "--autoplay", c.mode,
                           "--seed", c.seed, "--view", "--quiet"});
    SCOPED_TRACE(std::string(c.level) + " " + c.mode + " seed " + c.seed + ":\n" + out);
    bool won = out.find("outcome=won") != std::string::npos;
    if (*c.outcome) {
      EXPECT_NE(out.find(std::string("outcome=") + c.outcome), std::string::npos);
    }
    auto v = ViewLine(out);
    EXPECT_EQ(v["boxer_in_frame"], 1.0);
    EXPECT_GE(v["boxer_height_min"], 0.12);
    EXPECT_LE(v["boxer_height_max"], 0.5);
    EXPECT_GE(v["bar_gap_px_max"], 0);
    EXPECT_LE(v["bar_gap_px_max"], 24);
    if (won) {
      EXPECT_GE(v["boss_in_frame"], 0.9);
    } else {
      EXPECT_EQ(v["boss_in_frame"], -1) << "a run without a launch has no boss frames";
    }
  }
}

TEST(View, BoxesAreMeasuredOnThePhonesScreen) {
  ScreenBox inside{10, 20, 300, 600, true}, across{-100, 100, 100, 300, true};
  EXPECT_TRUE(inside.Inside());
  EXPECT_FALSE(across.Inside());
  EXPECT_FLOAT_EQ(across.ShareOnScreen(), 0.5f);
  EXPECT_FLOAT_EQ(ScreenBox{}.ShareOnScreen(), 0);
  // The gap runs from the head's top centre to the bar's lower edge.
  ScreenBox head{100, 500, 200, 700, true};
  EXPECT_FLOAT_EQ(ViewProbe::BarGap(head, {0, 710, 300, 740, true}), 10);
  EXPECT_FLOAT_EQ(ViewProbe::BarGap(head, {100, 690, 420, 720, true}), 10);
  EXPECT_FLOAT_EQ(ViewProbe::BarGap(head, {-200, 700, 0, 730, true}), 150);
}

// The strength bar rides on the head in the frame drawn, wherever the boxer is
// steered and however strong he is: placed through the pose the camera brain
// settles on, not the one the frame started with.
TEST(View, TheStrengthBarSitsOnTheHeadAtEveryStrengthAndPlaceOnTheTrack) {
  EngineConfig config;
  config.contentDir = DefaultContentDir();
  config.echoLog = false;
  Engine engine(config);
  SetUpModules(engine);
  ViewProbe& probe = engine.System<ViewProbe>();
  engine.scenes().SetBuildList({"scenes/level1.json"});
  ASSERT_EQ(engine.scenes().LoadSceneNow(0), "");
  auto step = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
  };
  step(2);
  GameManager* gm = GameManager::instance.Get();
  ASSERT_TRUE(gm);
  gm->StartGame();
  ASSERT_TRUE(UIGame::instance.Get());
  UIGame::instance->pageGame->In();
  step(30);
  GameObject* player = gm->player.Get();
  FXKangaroo* growth = player->GetComponent<FXKangaroo>();
  for (float z : {-4.1f, -0.91f, 2.28f})
    for (float strength : {0.0f, 0.5f, 1.0f}) {
      Vector3 p = player->transform().position();
      player->transform().SetPosition({p.x, p.y, z});
      growth->SetStrongness(strength);
      step(2);
      SCOPED_TRACE("z " + std::to_string(z) + ", strength " + std::to_string(strength));
      ASSERT_TRUE(probe.barBox().valid);
      EXPECT_LE(ViewProbe::BarGap(probe.headBox(), probe.barBox()), 24);
      EXPECT_TRUE(probe.boxerBox().Inside());
    }
}

// A fight lost on the countdown throws the boxer out; the view goes with him.
TEST(View, TheBoxerThrownOutAfterALostFightStaysInView) {
  EngineConfig config;
  config.contentDir = DefaultContentDir();
  config.echoLog = false;
  Engine engine(config);
  SetUpModules(engine);
  ASSERT_TRUE(StartAutoplay(engine, "win", 0, [](const std::string&) {}));
  ViewProbe& probe = engine.System<ViewProbe>();
  engine.scenes().SetBuildList({"scenes/level1.json"});
  ASSERT_EQ(engine.scenes().LoadSceneNow(0), "");
  RunState* run = nullptr;
  for (int i = 0; i < 60 * 120 && !AutoplayFinished(engine); ++i) {
    engine.Frame(1.0f / 60.0f);
    run = RunState::instance.Get();
    if (run && run->isBoss && run->strongScoreCount > 4) run->strongScoreCount = 4;  // no damage
  }
  ASSERT_TRUE(AutoplayFinished(engine));
  ASSERT_TRUE(run && run->isBoss && !run->playerIsWin);
  const ViewFigures& v = probe.figures();
  EXPECT_EQ(v.boxerInFrame, v.boxerFrames) << v.Line();
  EXPECT_GE(v.heightMin, 0.12f) << v.Line();
  EXPECT_LE(v.heightMax, 0.5f) << v.Line();
}

}  // namespace
}  // namespace boxer

// The way through the levels as a player meets it: the shipped levels in an
// engine set up as the boxer executable sets it up, played by the autoplayer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/modules.h"
#include "level/autoplay.h"
#include "level/game_manager.h"
#include "level/level_list.h"
#include "obstacles/wall.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"
#include "run/game_progress.h"

namespace boxer {
namespace {

namespace fs = std::filesystem;

// Each test gets its own engine and its own directory path for save files. The helpers read the
// active scene afresh on every call, so they keep working after a level change has replaced its
// objects.
class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running side by side out of each
    // other's files. Removing the directory first clears what an earlier process with the same id
    // may have left.
    dir = fs::path(::testing::TempDir()) /
          ("boxer_progress_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    EngineConfig config;
    config.contentDir = BOXER_CONTENT;
    config.echoLog = false;
    engine = std::make_unique<Engine>(config);
    SetUpModules(*engine);
  }
  void TearDown() override {
    // The engine goes first, so nothing in it can still write to the directory while it is being
    // deleted.
    engine.reset();
    fs::remove_all(dir);
  }
  // A failed ASSERT returns from this helper only. The calling test is marked failed but runs on.
  void Load(const std::string& scene = "scenes/level1.json") {
    ASSERT_EQ(LoadLevel(*engine, BOXER_CONTENT, scene), "");
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60.0f);
  }
  /// Steps until the run has an outcome (and, with restarts, the level after it is loaded).
  void PlayOut() {
    // At most 12000 frames, 200 seconds of game time, so a run that never ends fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 60 * 200 && !AutoplayFinished(*engine); ++i) Step(1);
    ASSERT_TRUE(AutoplayFinished(*engine));
  }
  // Objects with the right name but no Text are passed over. When none fits, the returned sentence
  // names the object, so a failed comparison shows what was missing.
  std::string TextOf(const char* object) {
    for (auto& g : engine->scenes().activeScene().objects())
      if (g->name() == object)
        if (Text* t = g->GetComponent<Text>()) return t->text();
    return "(no text on " + std::string(object) + ")";
  }
  // The values come in scene order, which lets two loads of the same level be compared index by
  // index.
  std::vector<int> WallHp() {
    std::vector<int> hp;
    for (auto& g : engine->scenes().activeScene().objects())
      if (Wall* w = g->GetComponent<Wall>()) hp.push_back(w->hp);
    return hp;
  }
  fs::path dir;
  std::unique_ptr<Engine> engine;
};

TEST_F(ProgressTest, TheFiveLevelsAreTheBuildListAndEachLoadsAsItsOwnNumber) {
  ASSERT_EQ(LevelScenes(BOXER_CONTENT).size(), 5u);
  Load("scenes/level3.json");
  EXPECT_EQ(engine->scenes().buildList().size(), 5u);
  // The build index counts from 0 and the level from 1, so level 3 has index 2.
  EXPECT_EQ(engine->scenes().activeScene().buildIndex(), 2);
  EXPECT_EQ(GameProgress::Find()->level(), 3);
  Step(2);
  EXPECT_EQ(TextOf("Level Label"), "LEVEL 3");
}

TEST_F(ProgressTest, WinningLeadsToTheNextLevelAndAfterTheLastTheFirstComesBackHarder) {
  ASSERT_TRUE(StartAutoplay(*engine, "win", 1, [](const std::string&) {}));
  Load("scenes/level1.json");
  // Copied as plain numbers, because loading level 5 replaces the walls they came from.
  const std::vector<int> firstRound = WallHp();
  // Back to level 5, won: the next is level 6, the first level's walls a quarter harder.
  Load("scenes/level5.json");
  GameProgress& p = *GameProgress::Find();
  // Waits for the level number to change, not for the end of the run, since the checks below need
  // the next level loaded. The frame limit is that of PlayOut.
  for (int i = 0; i < 60 * 200 && p.level() == 5; ++i) Step(1);
  Step(2);
  EXPECT_EQ(p.level(), 6);
  // With five levels, level 6 is one full round on and back at the first scene: round 1, build
  // index 0.
  EXPECT_EQ(p.round(), 1);
  EXPECT_EQ(engine->scenes().activeScene().buildIndex(), 0);
  EXPECT_EQ(p.data().levelReached, 6);
  EXPECT_GT(p.data().bestScore, 0);
  std::vector<int> harder = WallHp();
  ASSERT_EQ(harder.size(), firstRound.size());
  // Rounded to the nearest whole number with halves going up, so a wall of 10 gives 12.5 and must
  // have 13.
  for (size_t i = 0; i < harder.size(); ++i)
    EXPECT_EQ(harder[i], static_cast<int>(std::lround(firstRound[i] * 1.25f))) << i;
  EXPECT_EQ(TextOf("Level Label"), "LEVEL 6");
}

TEST_F(ProgressTest, TheEndPagesSayWhatTheRunCameTo) {
  std::vector<std::string> lines;
  ASSERT_TRUE(StartAutoplay(*engine, "win", 0, [&](const std::string& l) { lines.push_back(l); }));
  Load();
  PlayOut();
  Step(2);
  GameManager* gm = GameManager::instance.Get();
  // Taken from the finished run, since the autoplayer's result is not fixed here. A strength of 20
  // on floor 3 must read "20 × 3 = 60".
  const int strength = gm->strongScoreCount, floor = gm->atLastFloor;
  EXPECT_EQ(TextOf("Score Formula"), std::to_string(strength) + " × " + std::to_string(floor) +
                                         " = " + std::to_string(strength * floor));
  EXPECT_EQ(TextOf("Floor Reached"), "FLOOR " + std::to_string(floor));
  // True only when the text begins with "BEST "; the number after it is left open.
  EXPECT_EQ(TextOf("Best Score").rfind("BEST ", 0), 0u);

  // Played to lose, the boxer dies at the first wall: the page tells what it needed.
  engine.reset();
  // SetUp builds the new engine before assigning it, so without the reset above two engines would
  // exist at once. It also empties the directory, and the second run starts with no saved files.
  SetUp();
  lines.clear();
  ASSERT_TRUE(StartAutoplay(*engine, "lose", 0, [&](const std::string& l) { lines.push_back(l); }));
  Load();
  PlayOut();
  Step(2);
  std::string contact;
  // Keeps the last matching line, the contact nearest to the end of the run.
  for (const std::string& l : lines)
    if (l.find("wall contact") != std::string::npos) contact = l;
  ASSERT_NE(contact, "");
  // The offsets 3 and 6 step over "hp=" and "score=", and stoi stops at the first character that
  // is no digit: "hp=40 score=25" gives 40 and 25.
  int hp = std::stoi(contact.substr(contact.find("hp=") + 3));
  int score = std::stoi(contact.substr(contact.find("score=") + 6));
  EXPECT_EQ(TextOf("Failed Reason Title"), "THE WALL WAS TOO STRONG");
  EXPECT_EQ(TextOf("Failed Reason"),
            "needed " + std::to_string(hp) + ", had " + std::to_string(score));
}

TEST_F(ProgressTest, FrenchChangesTheScreensWordsAndTheNumbers) {
  Load();
  Step(2);
  EXPECT_EQ(TextOf("Start Button Label"), "TAP TO START");
  // Switched while the level is already showing, so the labels have to change in place without a
  // reload.
  Localization::Current().SetLanguage("French");
  Step(2);
  EXPECT_EQ(TextOf("Start Button Label"), "TOUCHEZ POUR JOUER");
  EXPECT_EQ(TextOf("Level Label"), "NIVEAU 1");
  // Every term of the English table has its French.
  for (const char* t : {"Tap to start", "needed {0}, had {1}", "Best {0}", "LanguageName"})
    EXPECT_NE(Localization::Current().Translate(t), t) << t;
}

TEST_F(ProgressTest, APersistedGameReadsItsFileAndWritesWhatAWinChanged) {
  const fs::path file = dir / "boxer-run" / "save.json";
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the broken text is in the file
  // before PersistTo reads it.
  std::ofstream(file) << "{\"music\": tru";  // damaged
  GameProgress& p = engine->System<GameProgress>();
  p.PersistTo(file.string());
  int warnings = 0;
  // Counts the log lines that name the file, whatever else they say, so the wording of the warning
  // can change.
  for (auto& l : engine->log().lines()) warnings += l.text.find(file.string()) != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(p.data(), SaveData{});
  ASSERT_TRUE(StartAutoplay(*engine, "win", 0, [](const std::string&) {}));
  Load();
  PlayOut();
  SaveData saved;
  // Read while the engine is still running, so the win itself must have written the file, not the
  // shutdown. A false result is the good one here.
  ASSERT_FALSE(ReadSaveFile(file.string(), saved));
  EXPECT_EQ(saved.levelReached, 2);
  EXPECT_EQ(saved.bestScore, p.data().bestScore);
  EXPECT_GT(saved.bestScore, 0);
}

}  // namespace
}  // namespace boxer

#include "run/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace boxer {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("boxer_save_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "boxer-run" / "save.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void WriteRaw(const std::string& text) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  fs::path dir;
  std::string file;
};

TEST_F(SaveFileTest, WhatIsWrittenReadsBackAndNoTemporaryFileStays) {
  SaveData d;
  d.music = false;
  d.vibration = false;
  d.language = "French";
  d.bestScore = 1332;
  d.levelReached = 7;
  ASSERT_EQ(WriteSaveFile(file, d), "");  // makes the folder too
  SaveData back;
  back.bestScore = 5;
  EXPECT_EQ(ReadSaveFile(file, back), "");
  EXPECT_EQ(back, d);
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  // A second write replaces the first whole.
  d.bestScore = 2742;
  ASSERT_EQ(WriteSaveFile(file, d), "");
  EXPECT_EQ(ReadSaveFile(file, back), "");
  EXPECT_EQ(back.bestScore, 2742);
}

TEST_F(SaveFileTest, AMissingFileGivesTheDefaultsQuietly) {
  SaveData d;
  d.levelReached = 4;
  EXPECT_EQ(ReadSaveFile(file, d), "");
  EXPECT_EQ(d, SaveData{});
}

TEST_F(SaveFileTest, ADamagedFileGivesTheDefaultsAndNamesTheFileAndTheFault) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{\"music\": false, \"bestScore\": 12", "is not valid JSON"},
      {"", "is not valid JSON"},
      {"\x01\xff\xfe", "is not valid JSON"},
      {"[1, 2]", "does not hold a JSON object"},
      {"{\"music\": \"off\"}", "\"music\" has the wrong type"},
      {"{\"language\": 3}", "\"language\" has the wrong type"},
      {"{\"bestScore\": 1.5}", "\"bestScore\" has the wrong type"},
      {"{\"levelReached\": 0}", "\"levelReached\" is below 1"},
      {"{\"bestScore\": -4}", "\"bestScore\" is negative"},
  };
  for (const auto& c : cases) {
    WriteRaw(c.text);
    SaveData d;
    d.music = false;
    d.bestScore = 99;
    std::string problem = ReadSaveFile(file, d);
    EXPECT_EQ(problem, file + ": " + c.problem) << c.text;
    EXPECT_EQ(d, SaveData{}) << c.text;
  }
  // Unknown fields are left alone, known ones are read.
  WriteRaw("{\"sound\": false, \"later\": {\"x\": 1}}");
  SaveData d;
  EXPECT_EQ(ReadSaveFile(file, d), "");
  EXPECT_FALSE(d.sound);
}

TEST_F(SaveFileTest, AnUnreadableFileOrFolderIsReportedNotThrown) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads and writes whatever the modes say";
  WriteRaw("{}");
  ::chmod(file.c_str(), 0);
  SaveData d;
  EXPECT_NE(ReadSaveFile(file, d), "");
  EXPECT_EQ(d, SaveData{});
  ::chmod(fs::path(file).parent_path().c_str(), 0500);
  EXPECT_NE(WriteSaveFile(file, d), "");
  ::chmod(fs::path(file).parent_path().c_str(), 0700);
}

TEST_F(SaveFileTest, AFileWhereTheFolderGoesOrAFolderWhereTheFileGoesIsReported) {
  std::ofstream((dir / "blocker").string()) << "x";
  std::string problem = WriteSaveFile((dir / "blocker" / "save.json").string(), SaveData{});
  EXPECT_NE(problem.find("blocker"), std::string::npos) << problem;
  fs::create_directories(file);
  SaveData d;
  d.bestScore = 3;
  problem = ReadSaveFile(file, d);
  EXPECT_EQ(problem.rfind(file, 0), 0u) << problem;
  EXPECT_EQ(d, SaveData{});
  problem = WriteSaveFile(file, d);
  EXPECT_EQ(problem.rfind(file, 0), 0u) << problem;
}

// Restores an environment variable when the test ends.
struct EnvGuard {
  explicit EnvGuard(const char* name) : name(name) {
    if (const char* v = std::getenv(name)) old = v, had = true;
  }
  ~EnvGuard() { had ? ::setenv(name, old.c_str(), 1) : ::unsetenv(name); }
  const char* name;
  std::string old;
  bool had = false;
};

TEST_F(SaveFileTest, TheFolderFollowsXdgDataHomeElseHome) {
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  ::setenv("XDG_DATA_HOME", "/tmp/data", 1);
  ::setenv("HOME", "/home/p", 1);
  EXPECT_EQ(SaveFolder(), "/tmp/data/boxer-run");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // ignored, as the base directory rules say
  EXPECT_EQ(SaveFolder(), "/home/p/.local/share/boxer-run");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveFolder(), "/home/p/.local/share/boxer-run");
  ::unsetenv("HOME");
  EXPECT_EQ(SaveFolder(), "");
}

}  // namespace
}  // namespace boxer

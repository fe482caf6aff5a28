/*
 * Runs the ragdoll preparation tool on content files and checks both its report and the text it
 * leaves on disk. Each call names a file relative to the content folder and an operation; the
 * result carries a success flag and report lines. FindObjects and RemoveAll rewrite the file,
 * while Explode only reports. Saved files are searched as plain text, so the checks also pin down
 * how the tool formats its output.
 */
#include "fx/ragdoll_prep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fx_test_world.h"
#include "platform/content/content_loader.h"

namespace boxer {
namespace {

namespace fs = std::filesystem;

// Each test works on its own copy of the fixture content, since the tool writes files.
class RagdollPrepTest : public test::FxWorld {
 protected:
  // The copy is made in the constructor because the test framework runs it before SetUp, so the
  // files are in place when the world starts.
  RagdollPrepTest() {
    dir_ =
        fs::path(::testing::TempDir()) /
        ("fx_prep_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left; the copy below would fail on files that
    // already exist.
    fs::remove_all(dir_);
    fs::copy(fs::path(BOXER_TEST_DIR) / "content", dir_, fs::copy_options::recursive);
  }
  ~RagdollPrepTest() override { fs::remove_all(dir_); }
  // Points the engine at the copy, so paths given to the tool resolve there and not in the source
  // tree.
  std::string ContentDir() const override { return dir_.string(); }
  // The path is relative to the copied folder. A file that cannot be opened reads as empty text.
  std::string Read(const std::string& path) const {
    std::ifstream in(dir_ / path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string Joined(const ContentToolResult& r) {
    std::string s;
    for (const std::string& l : r.lines) s += l + "\n";
    return s;
  }
  fs::path dir_;
};

TEST_F(RagdollPrepTest, FindObjectsSavesTheBodiesAndAnimatorAndTheFileStillLoads) {
  ContentToolResult r = PrepareRagdoll("prefabs/ragdoll_hero.json", "FindObjects");
  ASSERT_TRUE(r.ok) << Joined(r);
  EXPECT_NE(Joined(r).find("2 bodies"), std::string::npos) << Joined(r);
  const std::string saved = Read("prefabs/ragdoll_hero.json");
  // The unnamed spine got an id (its name, first in its description) to be referred to.
  EXPECT_NE(saved.find(R"("rigidbodies": [{"ref": "hips"}, {"ref": "Spine"}])"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find(R"("animator": {"ref": "hero"})"), std::string::npos) << saved;
  // The comma and line break require further keys to follow the id, each starting on a new line.
  EXPECT_NE(saved.find("\"id\": \"Spine\",\n"), std::string::npos) << saved;
  // Numbers keep their short decimal form; 0.3 must not come back with the extra digits of its
  // float value.
  EXPECT_NE(saved.find(R"("size": [0.3, 0.2, 0.2])"), std::string::npos) << saved;
  EXPECT_TRUE(ContentLoader::CheckFile("prefabs/ragdoll_hero.json").empty());

  // Running it again changes nothing.
  ASSERT_TRUE(PrepareRagdoll("prefabs/ragdoll_hero.json", "FindObjects").ok);
  // Compared as whole text: the second run has to reuse the id given to the spine, not make
  // another.
  EXPECT_EQ(Read("prefabs/ragdoll_hero.json"), saved);
  EXPECT_EQ(engine().scenes().activeScene().GetRootGameObjects().size(), 0u);  // cleaned up
}

TEST_F(RagdollPrepTest, RemoveAllStripsThePartsAndEmptiesTheListEntries) {
  // Fills the list first, so that RemoveAll has two entries to empty.
  ASSERT_TRUE(PrepareRagdoll("prefabs/ragdoll_hero.json", "FindObjects").ok);
  ContentToolResult r = PrepareRagdoll("prefabs/ragdoll_hero.json", "RemoveAll");
  ASSERT_TRUE(r.ok) << Joined(r);
  const std::string saved = Read("prefabs/ragdoll_hero.json");
  for (const char* gone : {"BoxCollider", "CapsuleCollider", "CharacterJoint"})
    EXPECT_EQ(saved.find(gone), std::string::npos) << gone << "\n" << saved;
  // The entries turn to null and the list keeps its length of two.
  EXPECT_NE(saved.find(R"("rigidbodies": [null, null])"), std::string::npos) << saved;
  // The inactive part was never in the list and keeps its body.
  EXPECT_NE(saved.find("SphereCollider"), std::string::npos);
  EXPECT_TRUE(ContentLoader::CheckFile("prefabs/ragdoll_hero.json").empty());
}

TEST_F(RagdollPrepTest, ExplodePreviewsWithoutSaving) {
  const std::string before = Read("scenes/explosion.json");
  ContentToolResult r = PrepareRagdoll("scenes/explosion.json", "Explode");
  ASSERT_TRUE(r.ok) << Joined(r);
  // Asserted, not just expected, because the lines below index both entries.
  ASSERT_EQ(r.lines.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. The
  // distance comes from the simulation and is only required not to be zero.
  EXPECT_EQ(r.lines[0].rfind("'Crate' moved ", 0), 0u) << r.lines[0];
  EXPECT_NE(r.lines[0], "'Crate' moved 0.000 in 1 s");
  EXPECT_EQ(r.lines[1], "'Far' moved 0.000 in 1 s");
  EXPECT_EQ(Read("scenes/explosion.json"), before);
}

TEST_F(RagdollPrepTest, FaultsLeaveTheFileUntouched) {
  const std::string before = Read("scenes/hero_instance.json");
  struct Case {
    const char* path;
    const char* operation;
    const char* expect;
  };
  for (Case c : {Case{"scenes/hero_instance.json", "FindObjects", "template instance"},
                 Case{"scenes/explosion.json", "FindObjects", "no FXRagdoll"},
                 Case{"prefabs/ragdoll_hero.json", "Explode", "no FXExplosion"},
                 Case{"prefabs/ragdoll_hero.json", "Shake", "unknown operation"},
                 Case{"prefabs/missing.json", "FindObjects", "missing.json"}}) {
    ContentToolResult r = PrepareRagdoll(c.path, c.operation);
    EXPECT_FALSE(r.ok) << c.path << " " << c.operation;
    EXPECT_NE(Joined(r).find(c.expect), std::string::npos) << Joined(r);
  }
  EXPECT_EQ(Read("scenes/hero_instance.json"), before);

  std::ofstream(dir_ / "prefabs/broken.json") << "{\"object\": {\"name\": 3}}";
  ContentToolResult r = PrepareRagdoll("prefabs/broken.json", "FindObjects");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(Joined(r).find("prefabs/broken.json:1:"), std::string::npos) << Joined(r);
}

}  // namespace
}  // namespace boxer

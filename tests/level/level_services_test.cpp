/*
 * Drives the shared data and haptic services through a test world that reads the shipped content.
 * Each test gets a headless haptic backend that records patterns, so what the player would feel
 * can be compared as a list. Direct Trigger calls and raised run events both end in that list,
 * while the switch on HapticManager decides whether anything reaches it. The service objects
 * themselves are checked by pointer and by counting their clones across scene loads.
 */
#include "platform/camera/camera_types.h"
#include "platform/services/haptic_headless_backend.h"
#include "platform/services/haptic_service.h"
#include "run/data_manager.h"
#include "run/global_data.h"
#include "run/haptic_manager.h"
#include "run/level_service_types.h"
#include "run/run_events.h"
#include "run/template_category.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

class LevelServicesTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterCameraTypes(r);
    RegisterLevelServiceTypes(r);
  }
  std::string ContentDir() const override { return BOXER_CONTENT_DIR; }
  // The raw pointer is taken before the move, because afterwards the service owns the backend and
  // the local unique_ptr is empty. The pointer is good only while the service keeps this backend.
  void SetUp() override {
    WorldTest::SetUp();
    auto backend = std::make_unique<HapticHeadlessBackend>();
    haptics = backend.get();
    engine().System<HapticService>().SetBackend(std::move(backend));
  }
  // Looks in both the active and the persistent scene, so a second copy of a service is counted
  // wherever it was put. Objects already marked for destruction may still be listed and are left
  // out.
  int Count(const std::string& name) {
    int n = 0;
    for (Scene* s : {&engine().scenes().activeScene(), &engine().scenes().persistentScene()})
      for (auto& g : s->objects())
        if (g->name() == name && !g->isDestroying()) ++n;
    return n;
  }
  HapticHeadlessBackend* haptics = nullptr;
};

TEST_F(LevelServicesTest, ServicesAreMadeOnceFromTheirResourcesAndSurviveSceneLoads) {
  // A copy placed in the scene is not the service.
  ASSERT_EQ(
      LoadSceneText(R"({"objects": [{"name": "Stray", "components": [{"type": "DataManager"}]}]})"),
      "");
  DataManager* data = DataManager::Instance();
  ASSERT_NE(data, nullptr);
  EXPECT_NE(&data->gameObject(), Find("Stray"));
  EXPECT_EQ(DataManager::Instance(), data);
  EXPECT_EQ(Count("SYS Data Manager(Clone)"), 1);
  ASSERT_NE(DataManager::GlobalData(), nullptr);
  ASSERT_NE(DataManager::TemplateCategory(), nullptr);
  HapticManager* haptic = HapticManager::Instance();
  ASSERT_NE(haptic, nullptr);

  // The stray copy goes with its scene, while the equal pointers below show that the services were
  // kept, not rebuilt.
  engine().scenes().UnloadActive();
  ASSERT_EQ(LoadSceneText(R"({"objects": [{"name": "Next"}]})"), "");
  Step();
  EXPECT_EQ(Find("Stray"), nullptr);
  EXPECT_EQ(DataManager::Instance(), data);
  EXPECT_EQ(HapticManager::Instance(), haptic);
  EXPECT_EQ(Count("SYS Data Manager(Clone)"), 1);

  // Once its object is gone, the next access makes a new one.
  DestroyImmediate(data->gameObject());
  EXPECT_NE(DataManager::Instance(), nullptr);
  EXPECT_EQ(Count("SYS Data Manager(Clone)"), 1);
}

TEST_F(LevelServicesTest, TriggerPlaysEveryKindOnlyWhileEnabled) {
  HapticManager* m = HapticManager::Instance();
  m->Trigger(HapticKind::HeavyImpact);
  m->Trigger(HapticKind::None);  // passed on like any other
  m->SetEnabled(false);
  // Dropped, not held back: Success is missing from the played list even after the switch is on
  // again.
  m->Trigger(HapticKind::Success);
  m->SetEnabled(true);
  m->Trigger(HapticKind::Selection);
  EXPECT_EQ(haptics->played(),
            (std::vector<HapticPattern>{HapticPattern::HeavyImpact, HapticPattern::None,
                                        HapticPattern::Selection}));
}

// A whole run's events, as the player feels them: the ends of things, not
// every coin or punch; nothing while the haptics switch is off.
TEST_F(LevelServicesTest, RunEventsAreFeltAsTheirPatterns) {
  HapticManager* m = HapticManager::Instance();
  ASSERT_NE(m, nullptr);
  const RunEventKind run[] = {
      RunEventKind::Start,        RunEventKind::Pickup,   RunEventKind::Trap,
      RunEventKind::WallContact,  RunEventKind::WallTick, RunEventKind::WallBreak,
      RunEventKind::BossReached,  RunEventKind::Tap,      RunEventKind::Launch,
      RunEventKind::FloorLanding, RunEventKind::Win,      RunEventKind::Death,
      RunEventKind::Restart};
  for (RunEventKind k : run) RunEvents::Raise({.kind = k});
  // Thirteen events leave six patterns. The vectors are compared in order, so an extra or
  // misplaced pattern fails as surely as a missing one.
  EXPECT_EQ(haptics->played(),
            (std::vector<HapticPattern>{HapticPattern::Warning, HapticPattern::MediumImpact,
                                        HapticPattern::RigidImpact, HapticPattern::HeavyImpact,
                                        HapticPattern::Success, HapticPattern::Failure}));
  // Without this the patterns of the first pass would still be there and the check for an empty
  // list would fail.
  haptics->Clear();
  m->SetEnabled(false);
  for (RunEventKind k : run) RunEvents::Raise({.kind = k});
  EXPECT_TRUE(haptics->played().empty());
}

}  // namespace
}  // namespace boxer

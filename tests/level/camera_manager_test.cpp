#include "run/camera_manager.h"
#include "platform/camera/camera_types.h"
#include "platform/camera/virtual_camera.h"
#include "run/level_service_types.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

class CameraManagerTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterCameraTypes(r);
    RegisterLevelServiceTypes(r);
  }
  /// A rig over three cameras named by names (content order), selecting selected.
  void Load(const std::string& names, const std::string& selected) {
    ASSERT_EQ(LoadSceneText(R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "VirtualCamera"}]},
      {"id": "b", "name": "B", "components": [{"type": "VirtualCamera"}]},
      {"id": "c", "name": "C", "components": [{"type": "VirtualCamera"}]},
      {"name": "Rig", "components": [{"type": "CameraManager", "curVCamName": ")" +
                            selected + R"(", "vcams": [)" + names + R"(]}]}]})"),
              "");
    Step();
  }
  static std::string Entry(const char* name, const char* id) {
    return std::string(R"({"name": ")") + name + R"(", "cam": {"ref": ")" + id +
           R"(", "component": "VirtualCamera"}})";
  }
  std::string Active() {
    std::string s;
    for (const char* n : {"A", "B", "C"})
      if (Find(n)) s += n;
    return s;
  }
  CameraManager& Rig() { return *CameraManager::instance; }
};

TEST_F(CameraManagerTest, FirstFrameSelectsByExactName) {
  struct Case {
    std::string selected, active, current;
  };
  std::string list = Entry("run", "a") + "," + Entry("boss", "b") + "," + Entry("boss", "c");
  for (const Case& c : {Case{"run", "A", "A"}, Case{"boss", "BC", "C"}, Case{"Run", "", ""}}) {
    SCOPED_TRACE(c.selected);
    Load(list, c.selected);
    EXPECT_EQ(Active(), c.active);
    VirtualCamera* cur = Rig().curVCam();
    EXPECT_EQ(cur ? cur->gameObject().name() : "", c.current);
    engine().scenes().UnloadActive();
  }
}

TEST_F(CameraManagerTest, WritingTheNameSwitchesCameras) {
  Load(Entry("run", "a") + "," + Entry("boss", "b"), "run");
  Rig().SetCurVCamName("boss");
  EXPECT_EQ(Active(), "BC");  // C is not in the list, so it stays as placed
  Rig().SetCurVCamName("nobody");
  EXPECT_EQ(Rig().GetCurVCamName(), "nobody");
  EXPECT_EQ(Active(), "BC");
  // A destroyed current camera is skipped.
  DestroyImmediate(*Find("B"));
  Rig().SetCurVCamName("run");
  EXPECT_EQ(Active(), "AC");
  EXPECT_EQ(Rig().curVCam(), Find("A")->GetComponent<VirtualCamera>());
}

// Counts its object's deactivations and activations.
struct Switches : Component {
  int on = 0, off = 0;
  void OnEnable() override { ++on; }
  void OnDisable() override { ++off; }
};

// Selecting the current camera again retires and revives it (the camera
// system sees it go and come back, so it cuts to it afresh).
TEST_F(CameraManagerTest, ReselectingTheCurrentCameraTurnsItOffAndOnAgain) {
  Load(Entry("run", "a") + "," + Entry("boss", "b"), "run");
  auto* a = Find("A")->AddComponent<Switches>();
  ASSERT_EQ(a->on, 1);
  Rig().SetCurVCamName("run");
  EXPECT_EQ(a->off, 1);
  EXPECT_EQ(a->on, 2);
  EXPECT_EQ(Active(), "AC");
  EXPECT_EQ(Rig().curVCam(), Find("A")->GetComponent<VirtualCamera>());
}

TEST_F(CameraManagerTest, AnEmptyListLeavesTheCamerasAlone) {
  Load("", "run");
  EXPECT_EQ(Active(), "ABC");
  Rig().SetCurVCamName("run");
  EXPECT_EQ(Rig().GetCurVCamName(), "run");
  EXPECT_EQ(Active(), "ABC");
}

}  // namespace
}  // namespace boxer

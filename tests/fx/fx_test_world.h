#pragma once
/// The world the effect tests run in: render, interface, physics, camera,
/// animation and effect types registered, and one physics step per 1/60 s frame.
#include "fx/fx_types.h"
#include "platform/anim/anim_types.h"
#include "platform/camera/camera_types.h"
#include "platform/core/time.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "testing/world_fixture.h"

namespace boxer::test {

class FxWorld : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterRenderTypes(r);
    RegisterUiTypes(r);
    RegisterPhysicsTypes(r);
    RegisterCameraTypes(r);
    RegisterAnimTypes(r);
    RegisterFxTypes(r);
  }
  void SetUp() override {
    WorldTest::SetUp();
    Time::SetFixedDeltaTime(kDt);
  }
  static constexpr float kDt = 1.0f / 60.0f;
};

}  // namespace boxer::test

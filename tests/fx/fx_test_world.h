#pragma once
/// The world the effect tests run in: the render, interface and effect types registered.
#include "fx/fx_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "testing/world_fixture.h"

namespace boxer::test {

class FxWorld : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterRenderTypes(r);
    RegisterUiTypes(r);
    RegisterFxTypes(r);
  }
  static constexpr float kDt = 1.0f / 60.0f;
};

}  // namespace boxer::test

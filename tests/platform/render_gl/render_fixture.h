#pragma once
/// A world with the renderer open offscreen on a small game screen, the
/// toolkit and cameras installed, and helpers to read what was drawn. Skips
/// (with the reason) on machines where no GL ES 3.0 context can be made.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/camera_types.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/math/color.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "testing/world_fixture.h"

namespace boxer::test {

struct Rgba {
  int r, g, b, a;
};

class RenderTest : public WorldTest {
 protected:
  static constexpr int kWidth = 216, kHeight = 384;

  void RegisterTypes(TypeRegistry& r) override {
    RegisterRenderTypes(r);
    RegisterUiTypes(r);
    RegisterCameraTypes(r);
  }
  std::string ContentDir() const override { return BOXER_CONTENT_DIR; }
  void SetUp() override {
    WorldTest::SetUp();
    InstallUi(engine());
    RenderOptions o;
    o.window.offscreen = true;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    o.shadowMapSize = 512;
    std::string error;
    if (!renderer().Open(o, error)) GTEST_SKIP() << "no offscreen GL ES 3.0 context: " << error;
  }
  RenderSystem& renderer() { return engine().System<RenderSystem>(); }

  /// A camera at position looking at target (tagged as the main camera).
  Camera* MakeCamera(Vector3 position, Vector3 target) {
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform().SetPosition(position);
    g->transform().SetRotation(Quaternion::LookRotation(target - position));
    return g->AddComponent<Camera>();
  }
  /// Renders one frame (a whole engine frame, so layout and cameras settle) and reads it back.
  void RenderFrame() {
    Step();
    renderer().device()->ReadScreen(pixels_);
  }
  /// The pixel at (x, y), origin bottom left, of the last RenderFrame.
  Rgba Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
      ADD_FAILURE() << "pixel " << x << ", " << y << " is off the screen";
      return {-1, -1, -1, -1};
    }
    const uint8_t* p = &pixels_[(size_t(y) * kWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  Rgba PixelAt(Vector3 world) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  static bool Near(Rgba p, Color c, int tolerance = 3) {
    auto ch = [&](int v, float f) {
      return std::abs(v - static_cast<int>(f * 255 + 0.5f)) <= tolerance;
    };
    return ch(p.r, c.r) && ch(p.g, c.g) && ch(p.b, c.b);
  }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  std::vector<uint8_t> pixels_;
};

inline std::ostream& operator<<(std::ostream& o, const Rgba& p) {
  return o << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

}  // namespace boxer::test

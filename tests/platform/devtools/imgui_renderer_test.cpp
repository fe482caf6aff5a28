// The inspector's drawing: its program is built by the renderer's Shader and what it
// draws lands in the framebuffer, checked on the offscreen screen target.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "platform/devtools/imgui_gles_renderer.h"
#include "platform/render/render_device.h"
#include "platform/render_gl/render_fixture.h"

namespace boxer::test {
namespace {

class ImGuiRendererTest : public RenderTest {};

TEST_F(ImGuiRendererTest, DrawsTheUisListsIntoTheBoundFramebuffer) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // A null name keeps ImGui from reading or writing its settings file, so no saved state leaks
  // into the test.
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(kWidth, kHeight);
  ImGuiGlesRenderer gl;
  std::string error;
  ASSERT_TRUE(gl.Create(error)) << error;
  ImGui::NewFrame();
  // The background list needs no window. The rectangle spans x 20 to 120 and y 20 to 100, so (70,
  // 60) is its centre and (200, 300) lies outside.
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(20, 20), ImVec2(120, 100),
                                                IM_COL32(255, 0, 0, 255));
  ImGui::Render();
  RenderTarget& screen = renderer().device()->screen();
  // Bound and cleared to blue first, so that a pixel the UI leaves alone can be told from a drawn
  // one.
  screen.Bind();
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  gl.Render(*ImGui::GetDrawData(), kWidth, kHeight);
  std::vector<uint8_t> rgba;
  renderer().device()->ReadScreen(rgba);
  // Rows are read back bottom first, so y counted from the top is flipped: 60 becomes row kHeight
  // - 61.
  auto at = [&](int x, int yFromTop) {
    const uint8_t* p = &rgba[(size_t(kHeight - 1 - yFromTop) * kWidth + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(Near(at(70, 60), Color{1, 0, 0, 1})) << at(70, 60);
  EXPECT_TRUE(Near(at(200, 300), Color{0, 0, 1, 1})) << at(200, 300);
  gl.Release();
  ImGui::DestroyContext();
}

}  // namespace
}  // namespace boxer::test

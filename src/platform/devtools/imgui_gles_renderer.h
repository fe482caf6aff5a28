#pragma once
/// Draws the immediate-mode UI's draw lists with an OpenGL ES 3.0 program of
/// our own, built by the renderer's Shader (the UI library's shipped GL backend
/// targets desktop GL), into
/// whatever framebuffer is bound, over what is already there.
#include <memory>
#include <string>

struct ImDrawData;

namespace boxer {

class Shader;

class ImGuiGlesRenderer {
 public:
  ImGuiGlesRenderer() = default;
  ~ImGuiGlesRenderer();
  ImGuiGlesRenderer(const ImGuiGlesRenderer&) = delete;
  ImGuiGlesRenderer& operator=(const ImGuiGlesRenderer&) = delete;

  /// Compiles the program and uploads the current UI context's font atlas;
  /// needs the GL context current. False and error (the driver's log) on failure.
  bool Create(std::string& error);
  /// Draws data into the bound framebuffer of drawable size (pixels); leaves
  /// blending, scissor, depth test and culling as it found them.
  void Render(const ImDrawData& data, int drawableWidth, int drawableHeight);
  /// Deletes the GL objects; only call it while their context is current.
  void Release();

 private:
  std::unique_ptr<Shader> shader_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, font_ = 0;
  int projLoc_ = -1, texLoc_ = -1;
};

}  // namespace boxer

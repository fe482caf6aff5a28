#pragma once
/// The SDL window and its OpenGL ES 3.0 context: either a real window on the
/// display, or a tiny hidden one on SDL's offscreen video driver (EGL without
/// a display server) for tests, screenshots and benchmarks. Everything the
/// renderer draws goes into its own render targets, so the offscreen window's
/// surface is never read.
#include <memory>
#include <string>

struct SDL_Window;

namespace boxer {

struct WindowOptions {
  std::string title = "Boxer Run";
  /// Window size in screen points (portrait phone proportions by default).
  int width = 540;
  int height = 960;
  /// Use SDL's offscreen video driver instead of the display.
  bool offscreen = false;
  /// Wait for the display's refresh on Swap (frame pacing).
  bool vsync = true;
};

class GlContext {
 public:
  /// Opens the window and makes its GL ES 3.0 context current. Returns null and
  /// fills error when no display (or no GL driver) is available.
  static std::unique_ptr<GlContext> Create(const WindowOptions& options, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  /// The window; owned by this context.
  SDL_Window* window() const { return window_; }
  bool offscreen() const { return offscreen_; }
  /// Size of the window's drawable in pixels (larger than its size on high-DPI displays).
  void DrawableSize(int& width, int& height) const;
  /// Size of the window in screen points (the unit of mouse events).
  void WindowSize(int& width, int& height) const;
  /// Shows the window's back buffer.
  void Swap();
  /// "OpenGL ES 3.2 Mesa ... | llvmpipe ..." for logs.
  std::string Describe() const;

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
};

/// Whether a GL ES 3.0 context can be made offscreen on this machine; the
/// reason when not. Tests use it to skip on machines without a GL driver.
bool OffscreenGlAvailable(std::string* reason = nullptr);

}  // namespace boxer

#pragma once
/// The GPU side of the game: the GL context and its window, the game's
/// screen (a phone-sized render target, 1080 x 1920 by default, shown scaled
/// and letterboxed in the window), the sun's shadow map and the compiled
/// programs. Pointer positions in the window map to pixels of that screen, so
/// a drag covers the same share of the screen whatever the window's size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/render/gl_context.h"
#include "platform/render/render_programs.h"
#include "platform/render/render_target.h"

namespace boxer {

struct RenderOptions {
  WindowOptions window;
  /// The game's screen in pixels.
  int screenWidth = 1080;
  int screenHeight = 1920;
  /// Edge of the square shadow map in texels.
  int shadowMapSize = 1024;
};

class RenderDevice {
 public:
  /// Opens the window (or the offscreen context) and makes the targets and
  /// programs. Null and error when no GL ES 3.0 context can be had.
  static std::unique_ptr<RenderDevice> Create(const RenderOptions& options, std::string& error);
  ~RenderDevice();

  GlContext& context() { return *context_; }
  RenderTarget& screen() { return *screen_; }
  RenderTarget& shadowMap() { return *shadowMap_; }
  const RenderPrograms& programs() const { return *programs_; }
  int screenWidth() const { return screen_->width(); }
  int screenHeight() const { return screen_->height(); }
  bool offscreen() const { return context_->offscreen(); }

  /// Shows the screen in the window, scaled to fit and centred, and swaps.
  /// Does nothing offscreen.
  void Present();
  /// A point in window coordinates (points, origin top left, as SDL reports
  /// them) as a pixel of the game's screen (origin bottom left); points in the
  /// letterbox bars land outside 0..size.
  Vector2 WindowToScreen(Vector2 windowPoint) const;
  /// The screen's pixels (RGBA, bottom row first).
  void ReadScreen(std::vector<uint8_t>& rgba) const;
  /// Writes the screen as a PNG. False and error naming the file on failure.
  bool SaveScreenshot(const std::string& path, std::string& error) const;

 private:
  RenderDevice() = default;
  /// Where the screen lands in the window's drawable, in drawable pixels.
  void Letterbox(int drawableW, int drawableH, int& x, int& y, int& w, int& h) const;
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<RenderTarget> screen_, shadowMap_;
  std::unique_ptr<RenderPrograms> programs_;
};

}  // namespace boxer

#pragma once
/// The GPU side of the game: the GL context and its window, the game's
/// screen (phone-sized, 1080 x 1920 logical pixels by default, shown
/// letterboxed in the window), the sun's shadow map and the compiled programs.
/// The screen's layout and pointer positions are in logical pixels whatever
/// the window's size; its render target has the pixels the window shows it
/// at (times the render scale), so a small window draws few pixels. Offscreen
/// the target has the logical size (times the render scale).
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
  /// The game's screen in logical pixels (layout and pointer).
  int screenWidth = 1080;
  int screenHeight = 1920;
  /// The drawn pixels against the ones shown: below 1 draws fewer and scales
  /// them up (a slow GPU), above 1 draws more and scales them down.
  float renderScale = 1;
  /// Edge of the square shadow map in texels for a screen drawn at its
  /// logical size; a screen drawn smaller gets a smaller one in proportion.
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
  /// The screen in logical pixels.
  int screenWidth() const { return logicalWidth_; }
  int screenHeight() const { return logicalHeight_; }
  /// The screen's render target in pixels.
  int pixelWidth() const { return screen_->width(); }
  int pixelHeight() const { return screen_->height(); }
  /// Remakes the screen's render target when the window's size calls for
  /// another pixel size; false (keeping the old one) when the driver refuses.
  bool FitScreenToWindow();
  bool offscreen() const { return context_->offscreen(); }

  /// Shows the screen in the window, scaled to fit and centred, and swaps.
  /// Does nothing offscreen.
  void Present();
  /// A point in window coordinates (points, origin top left, as SDL reports
  /// them) as a pixel of the game's screen (origin bottom left); points in the
  /// letterbox bars land outside 0..size.
  Vector2 WindowToScreen(Vector2 windowPoint) const;
  /// The screen's pixels (RGBA, bottom row first, pixelWidth x pixelHeight).
  void ReadScreen(std::vector<uint8_t>& rgba) const;
  /// Writes the screen as a PNG. False and error naming the file on failure.
  bool SaveScreenshot(const std::string& path, std::string& error) const;

 private:
  RenderDevice() = default;
  /// Where the screen lands in the window's drawable, in drawable pixels.
  void Letterbox(int drawableW, int drawableH, int& x, int& y, int& w, int& h) const;
  /// The render target's size for the window as it is now.
  void WantedPixels(int& width, int& height) const;
  /// The shadow map's edge for a screen target of this height.
  int ShadowTexels(int pixelHeight) const;
  int logicalWidth_ = 0, logicalHeight_ = 0, shadowMapSize_ = 1024;
  float renderScale_ = 1;
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<RenderTarget> screen_, shadowMap_;
  std::unique_ptr<RenderPrograms> programs_;
};

}  // namespace boxer

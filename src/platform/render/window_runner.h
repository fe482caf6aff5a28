#pragma once
/// The interactive loop: the window's events become the engine's input
/// (mouse and the first finger as the pointer, in game-screen pixels; keys by
/// name), each frame runs on the real time since the last, paced by the
/// display's refresh, until the window closes, Escape is pressed or the
/// frame limit is reached.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/render/render_device.h"

namespace boxer {

class Engine;

struct WindowRunOptions {
  RenderOptions render;
  /// Called when the window is hidden or minimised (false) and shown again (true).
  std::function<void(bool visible)> onVisibilityChanged;
  /// Seconds every frame advances by, whatever time passed (replays and autoplay,
  /// whose input is counted in frames); 0 runs on the real time since the last frame.
  float fixedFrameTime = 0;
  /// Quits after this many frames; -1 runs until the window closes.
  int64_t maxFrames = -1;
};

/// Opens the window on the engine's RenderSystem and runs frames until quit.
/// Returns 0 after a normal quit; 1 with error filled when no window can be opened.
int RunWindow(Engine& engine, const WindowRunOptions& options, std::string& error);

}  // namespace boxer

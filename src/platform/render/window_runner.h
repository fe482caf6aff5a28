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
  /// Game frames run per frame drawn (a fixed step only): plays faster than
  /// real time where drawing is slow, as in a test's software renderer.
  int framesPerDraw = 1;
  /// Asked after each game frame of a batch; true draws at once (a frame at
  /// an exact game time, for a test's screenshot).
  std::function<bool(double gameTime)> endBatch;
  /// Called after each game frame with its game time, the milliseconds it
  /// took (update, and the drawing calls of a drawn one, not the GPU's work)
  /// and whether it was drawn.
  std::function<void(double gameTime, double frameMs, bool drawn)> onFrame;
};

/// Opens the window on the engine's RenderSystem and runs frames until quit.
/// Returns 0 after a normal quit; 1 with error filled when no window can be opened.
int RunWindow(Engine& engine, const WindowRunOptions& options, std::string& error);

/// Opens the window and hands the frames to the host's own loop (the browser's
/// animation frames), returning at once; the engine must outlive every frame,
/// so it lives on the heap. 1 with error filled when no window can be opened.
/// Only where the host drives the frames (a web build).
int StartWindowLoop(Engine& engine, const WindowRunOptions& options, std::string& error);

}  // namespace boxer

#pragma once
/// `play --inspect`: an overlay over the game in the window, drawn after the
/// game's screen (never into it, so screenshots never show it). It takes the
/// window's presentation over from the renderer: shows the screen
/// letterboxed as the renderer would, draws the inspector's windows at the
/// window's own resolution, then swaps. Clicks and keys the overlay uses do
/// not reach the game.
#include <memory>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/devtools/debug_panel.h"
#include "platform/devtools/imgui_gles_renderer.h"

union SDL_Event;

namespace boxer {

class DebugOverlay : public EngineSystem {
 public:
  DebugOverlay() = default;
  ~DebugOverlay() override;
  /// After the renderer's step (order 100), which now only draws the screen.
  int order() const override { return 1000; }
  void OnRender() override;

  /// Asks for the overlay from the next frame on; it starts once the renderer
  /// has a window open (nothing happens offscreen).
  void Enable();
  /// Stops the overlay and gives presentation back to the renderer. Safe to
  /// call after the GL context is gone (the GL objects went with it then).
  void Shutdown();
  /// Why the overlay could not start ("" while it runs or was never asked for).
  const std::string& error() const { return error_; }

 private:
  bool Start();
  void Stop();
  static int FilterEvent(void* self, SDL_Event* event);

  bool enabled_ = false, started_ = false;
  void* glContext_ = nullptr;
  ImGuiGlesRenderer gl_;
  DebugPanel panel_;
  std::string error_;
};

}  // namespace boxer

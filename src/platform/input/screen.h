#pragma once
/// The game's screen: its size in pixels and its density. The window backend
/// sets them; headless runs keep a portrait phone's defaults.
#include "platform/core/engine_system.h"

namespace boxer {

class ScreenSystem : public EngineSystem {
 public:
  int width = 1080;
  int height = 1920;
  /// Dots per inch, for sizes that must feel the same on any density (drag threshold).
  float dpi = 440;
};

namespace Screen {
/// Width and height in pixels of the current engine's screen.
int width();
int height();
float dpi();
/// Sets the size in pixels (clamped to at least 1x1).
void SetResolution(int width, int height);
void SetDpi(float dpi);
}  // namespace Screen

}  // namespace boxer

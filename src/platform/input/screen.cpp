/*
 * Forwards to the current engine's ScreenSystem, looked up on each call; the setters raise
 * anything below 1 to 1.
 */
#include "platform/input/screen.h"

#include "platform/core/engine.h"

namespace boxer {
namespace Screen {

static ScreenSystem& S() {
  return Engine::Current().System<ScreenSystem>();
}
int width() {
  return S().width;
}
int height() {
  return S().height;
}
float dpi() {
  return S().dpi;
}
void SetResolution(int w, int h) {
  S().width = w < 1 ? 1 : w;
  S().height = h < 1 ? 1 : h;
}
void SetDpi(float d) {
  S().dpi = d > 1 ? d : 1;
}

}  // namespace Screen
}  // namespace boxer

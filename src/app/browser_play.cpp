#include "app/browser_play.h"

#include "platform/render/window_runner.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace boxer {

#ifdef __EMSCRIPTEN__

bool InBrowser() {
  return EM_ASM_INT({ return typeof window == 'object' && typeof document == 'object'; }) != 0;
}

bool StartPageLoop(Engine& engine, WindowRunOptions options, std::string& error) {
  // On a fixed step (an autoplayed or replayed run) a test's page may run
  // several game frames per drawn one, and draw at given game times.
  if (options.fixedFrameTime > 0) {
    options.framesPerDraw = EM_ASM_INT({ return Module.boxerFramesPerDraw || 1; });
    options.endBatch = [](double gameTime) {
      return EM_ASM_INT({ return Module.boxerDrawNow ? Module.boxerDrawNow($0) : 0; }, gameTime) !=
             0;
    };
  }
  options.onFrame = [](double gameTime, double frameMs, bool drawn) {
    EM_ASM(
        {
          if (Module.boxerFrame) Module.boxerFrame($0, $1, $2);
        },
        gameTime, frameMs, drawn);
  };
  return StartWindowLoop(engine, options, error) == 0;
}

#else

bool InBrowser() {
  return false;
}

bool StartPageLoop(Engine&, WindowRunOptions, std::string& error) {
  error = "only a web page runs the window's frames for it";
  return false;
}

#endif

}  // namespace boxer

#ifdef __EMSCRIPTEN__
#include "app/browser_play.h"

#include <emscripten.h>

#include <iostream>
#include <memory>

#include "app/commands.h"
#include "platform/core/engine.h"
#include "platform/render/window_runner.h"

namespace boxer {

bool InBrowser() {
  return EM_ASM_INT({ return typeof window == 'object' && typeof document == 'object'; }) != 0;
}

int StartBrowserPlay(const CommandLine& cl) {
  std::unique_ptr<Engine> engine = MakePlayEngine(cl, std::cout, std::cerr);
  if (!engine) return 1;
  WindowRunOptions options = PlayWindowOptions(*engine, cl);
  // A page asking for a fixed step (a test) gets the headless run's game
  // times, and may run several game frames per drawn one.
  const double fixedStep = EM_ASM_DOUBLE({ return Module.boxerFixedStep || 0; });
  if (fixedStep > 0) {
    options.fixedFrameTime = static_cast<float>(fixedStep);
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
  std::string error;
  Engine* kept = engine.release();  // lives as long as the page
  if (StartWindowLoop(*kept, options, error) != 0) {
    std::cerr << "boxer play: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace boxer
#endif

#include "level_scene.h"

#include "app/modules.h"
#include "level/autoplay.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"

namespace boxer {

bool PlayLevelTo(Engine& engine, const char* scene, double seconds, std::string& error) {
  SetUpModules(engine);
  if (!StartAutoplay(engine, "win", 0, [](const std::string&) {})) {
    error = "the autoplayer did not start";
    return false;
  }
  engine.scenes().SetBuildList({scene});
  if (std::string e = engine.scenes().LoadSceneNow(0); !e.empty()) {
    error = e;
    return false;
  }
  // The run up to the measured moment is the headless one: no frame is drawn.
  RenderSystem& renderer = engine.System<RenderSystem>();
  renderer.renderEachFrame = false;
  while (engine.time().time < seconds) engine.Frame(1.0f / 60);
  renderer.renderEachFrame = true;
  return true;
}

}  // namespace boxer

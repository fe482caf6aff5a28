#include "app/modules.h"

#include "app/heartbeat.h"
#include "platform/content/content_loader.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace boxer {

void SetUpModules(Engine& engine) {
  TypeRegistry& r = engine.types();
  RegisterContentTypes(r);
  Heartbeat::Register(r);
  ContentLoader::Install(engine);
  engine.System<InputSystem>();
}

}  // namespace boxer

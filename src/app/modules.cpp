#include "app/modules.h"

#include "app/heartbeat.h"
#include "platform/content/content_loader.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

// Each module joins when it is built in (the build defines HAVE_<TARGET>).
#if HAVE_BOXER_AUDIO_ENGINE
#include "platform/audio/audio_module.h"
#endif
#if HAVE_BOXER_AUDIO
#include "audio/audio_types.h"
#endif
#if HAVE_BOXER_SERVICES
#include "platform/services/analytics_types.h"
#endif
#if HAVE_BOXER_RENDER
#include "platform/render/render_types.h"
#endif

namespace boxer {

void SetUpModules(Engine& engine) {
  TypeRegistry& r = engine.types();
  RegisterContentTypes(r);
  Heartbeat::Register(r);
#if HAVE_BOXER_SERVICES
  RegisterAnalyticsTypes(r);
#endif
#if HAVE_BOXER_RENDER
  RegisterRenderTypes(r);
#endif
#if HAVE_BOXER_AUDIO_ENGINE
  RegisterAudioTypes(r);
#endif
#if HAVE_BOXER_AUDIO
  RegisterGameAudioTypes(r);
#endif
  ContentLoader::Install(engine);
#if HAVE_BOXER_AUDIO_ENGINE
  InstallAudio(engine);
#endif
  engine.System<InputSystem>();
}

}  // namespace boxer

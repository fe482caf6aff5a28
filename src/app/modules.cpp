#include "app/modules.h"

#include "app/heartbeat.h"
#include "platform/content/content_loader.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

// Each module joins when it is built in (the build defines HAVE_<TARGET>).
#if HAVE_BOXER_RENDER
#include "platform/render/render_settings.h"
#include "platform/render/render_types.h"
#endif
#if HAVE_BOXER_PHYSICS
#include "platform/physics/physics_types.h"
#endif
#if HAVE_BOXER_ANIM
#include "platform/anim/anim_types.h"
#endif
#if HAVE_BOXER_AUDIO_ENGINE
#include "platform/audio/audio_module.h"
#endif
#if HAVE_BOXER_UI_ENGINE
#include "platform/ui/ui_types.h"
#endif
#if HAVE_BOXER_CAMERA
#include "platform/camera/camera_types.h"
#endif
#if HAVE_BOXER_SERVICES
#include "platform/services/analytics_types.h"
#include "platform/services/localization.h"
#endif
#if HAVE_BOXER_AUDIO
#include "audio/audio_types.h"
#endif
#if HAVE_BOXER_TWEEN
#include "tween/tween_types.h"
#endif
#if HAVE_BOXER_FX
#include "fx/fx_types.h"
#endif
#if HAVE_BOXER_RUN
#include "run/level_service_types.h"
#endif
#if HAVE_BOXER_LEVEL
#include "level/run_types.h"
#endif
#if HAVE_BOXER_UI
#include "ui/game_ui_types.h"
#endif
#if HAVE_BOXER_PLAYER
#include "player/player_types.h"
#endif
#if HAVE_BOXER_OBSTACLES
#include "obstacles/obstacle_types.h"
#endif

namespace boxer {

void SetUpModules(Engine& engine) {
  TypeRegistry& r = engine.types();
  // Engine modules first: game types name engine types as their bases and fields.
  RegisterContentTypes(r);
  Heartbeat::Register(r);
#if HAVE_BOXER_RENDER
  RegisterRenderTypes(r);
  RegisterRenderSettingsTypes(r);
#endif
#if HAVE_BOXER_PHYSICS
  RegisterPhysicsTypes(r);
#endif
#if HAVE_BOXER_ANIM
  RegisterAnimTypes(r);
#endif
#if HAVE_BOXER_AUDIO_ENGINE
  RegisterAudioTypes(r);
#endif
#if HAVE_BOXER_UI_ENGINE
  RegisterUiTypes(r);
#endif
#if HAVE_BOXER_CAMERA
  RegisterCameraTypes(r);
#endif
#if HAVE_BOXER_SERVICES
  RegisterAnalyticsTypes(r);
  RegisterLocalizationTypes(r);
#endif
  // The game.
#if HAVE_BOXER_AUDIO
  RegisterGameAudioTypes(r);
#endif
#if HAVE_BOXER_TWEEN
  RegisterTweenTypes(r);
#endif
#if HAVE_BOXER_FX
  RegisterFxTypes(r);
#endif
#if HAVE_BOXER_RUN
  RegisterLevelServiceTypes(r);
#endif
#if HAVE_BOXER_UI
  RegisterGameUiTypes(r);
#endif
#if HAVE_BOXER_PLAYER
  RegisterPlayerTypes(r);
#endif
#if HAVE_BOXER_OBSTACLES
  RegisterObstacleTypes(r);
#endif
#if HAVE_BOXER_LEVEL
  RegisterRunTypes(r);
#endif
  ContentLoader::Install(engine);
#if HAVE_BOXER_AUDIO_ENGINE
  InstallAudio(engine);
#endif
#if HAVE_BOXER_UI_ENGINE
  InstallUi(engine);
#endif
  engine.System<InputSystem>();
}

}  // namespace boxer

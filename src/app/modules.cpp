/*
 * Fills an engine's type registry and then installs the content loader, audio, UI and input. Each
 * command that builds an engine calls this right after constructing it, before it checks content
 * or loads a scene. The order inside matters: platform types, then game types, then the installs.
 */
#include "app/modules.h"

#include "app/heartbeat.h"
#include "platform/content/content_loader.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

#include "audio/audio_types.h"
#include "fx/fx_types.h"
#include "level/run_types.h"
#include "obstacles/obstacle_types.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_module.h"
#include "platform/camera/camera_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/services/analytics_types.h"
#include "platform/services/localization.h"
#include "platform/ui/ui_types.h"
#include "player/player_types.h"
#include "run/level_service_types.h"
#include "tween/tween_types.h"
#include "ui/game_ui_types.h"

namespace boxer {

void SetUpModules(Engine& engine) {
  TypeRegistry& r = engine.types();
  // Engine modules first: game types name engine types as their bases and fields.
  RegisterContentTypes(r);
  Heartbeat::Register(r);
  RegisterRenderTypes(r);
  RegisterPhysicsTypes(r);
  RegisterAnimTypes(r);
  RegisterAudioTypes(r);
  RegisterUiTypes(r);
  RegisterCameraTypes(r);
  RegisterAnalyticsTypes(r);
  RegisterLocalizationTypes(r);
  // The game.
  RegisterGameAudioTypes(r);
  RegisterTweenTypes(r);
  RegisterFxTypes(r);
  RegisterLevelServiceTypes(r);
  RegisterGameUiTypes(r);
  RegisterPlayerTypes(r);
  RegisterObstacleTypes(r);
  RegisterRunTypes(r);
  // The installs follow the last registration, so the full set of types is already known when the
  // loader goes in.
  ContentLoader::Install(engine);
  InstallAudio(engine);
  InstallUi(engine);
  // The returned reference is dropped; the call is made only so that the engine has its input
  // system from the start.
  engine.System<InputSystem>();
}

}  // namespace boxer

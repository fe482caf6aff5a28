/*
 * Binds the members of the run's shared record to the names the type registry knows them by, and
 * defines the static instance. The members that set a level up are plain fields, while five that
 * hold the state of play are registered as read-only. Two members, bodilyFormScale and bossIsStop,
 * are not registered and exist for C++ code alone.
 */
#include "run/run_state.h"

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/reflect.h"
#include "platform/render/particle_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace boxer {

// Starts empty, and nothing in this class sets it. GameProgress copies it when a level scene has
// loaded, so it must refer to the new controller by then for that level's win to be noticed.
Ref<RunState> RunState::instance;

void RunState::Register(TypeRegistry& r) {
  // Name string and member pointer are independent, so a member renamed in C++ can keep its
  // registered name. A member added to the class stays unknown to the registry until it gets a
  // line here.
  RegisterComponent<RunState>(r, "RunState")
      .Field("mainCamera", &RunState::mainCamera)
      .Field("cam", &RunState::cam)
      .Field("cam2", &RunState::cam2)
      .Field("camFollow", &RunState::camFollow)
      .Field("strongScoreSli", &RunState::strongScoreSli)
      .Field("bossHpSli", &RunState::bossHpSli)
      .Field("toBossSli", &RunState::toBossSli)
      .Field("playerScoreText", &RunState::playerScoreText)
      .Field("bossObj", &RunState::bossObj)
      .Field("jumpToBossPos", &RunState::jumpToBossPos)
      .Field("playerDiePos", &RunState::playerDiePos)
      .Field("playerFlyOutPos", &RunState::playerFlyOutPos)
      .Field("scoreEndPoint", &RunState::scoreEndPoint)
      .Field("fightButton", &RunState::fightButton)
      .Field("player", &RunState::player)
      .Field("calculagraph", &RunState::calculagraph)
      .Field("moveControlPanel", &RunState::moveControlPanel)
      .Field("bossCollider", &RunState::bossCollider)
      .Field("scoreFloor", &RunState::scoreFloor)
      .Field("scoreText", &RunState::scoreText)
      .Field("playerScorecard", &RunState::playerScorecard)
      .Field("confettiParticle1", &RunState::confettiParticle1)
      .Field("confettiParticle2", &RunState::confettiParticle2)
      .Field("bossParticleTemplate", &RunState::bossParticleTemplate)
      .Field("hitLeftHand", &RunState::hitLeftHand)
      .Field("hitRightHand", &RunState::hitRightHand)
      .Field("strongScoreCount", &RunState::strongScoreCount)
      .Field("variationSpeedValue", &RunState::variationSpeedValue)
      .Field("variationJumpSpeedValue", &RunState::variationJumpSpeedValue)
      .Field("spine", &RunState::spine)
      .Field("head", &RunState::head)
      .Field("pelvis", &RunState::pelvis)
      .Field("uiSucceeded", &RunState::uiSucceeded)
      .Field("bossTemplate", &RunState::bossTemplate)
      .Field("floorScore", &RunState::floorScore)
      .ReadOnlyField("bossHP", &RunState::bossHP)
      .ReadOnlyField("atLastFloor", &RunState::atLastFloor)
      .ReadOnlyField("playerIsWin", &RunState::playerIsWin)
      .ReadOnlyField("isBoss", &RunState::isBoss)
      .ReadOnlyField("timeScore", &RunState::timeScore);
}

}  // namespace boxer

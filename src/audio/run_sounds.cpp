/*
 * Turns run events into sounds: Awake subscribes the component to the current RunEvents, and
 * OnRunEvent then picks a slot by the event's kind and plays it at the event's position. Nothing
 * is remembered between events, so an event raised twice asks for its sound twice. Floor landings
 * go through the manager's queue, while the other slots play directly.
 */
#include "audio/run_sounds.h"

#include "audio/audio_data.h"
#include "audio/audio_manager.h"
#include "platform/content/reflect.h"
#include "run/run_events.h"

namespace boxer {
namespace {

// An unassigned slot is a null pointer and is skipped here, so the cases below need no test of
// their own.
void Play(const std::shared_ptr<AudioData>& sound, const RunEvent& event) {
  if (sound) sound->Play(event.position);
}

}  // namespace

void RunSounds::Awake() {
  RunEvents::Current().Subscribe<RunSounds, &RunSounds::OnRunEvent>(*this);
}

void RunSounds::OnRunEvent(const RunEvent& event) {
  switch (event.kind) {
    case RunEventKind::Pickup:
      // Any pickup kind other than Gloves gets the coin sound, including one added to the enum
      // later.
      Play(event.pickup == PickupKind::Gloves ? gloves : coin, event);
      break;
    case RunEventKind::Trap:
      Play(trap, event);
      break;
    case RunEventKind::WallContact:
      Play(wallContact, event);
      break;
    case RunEventKind::WallTick:
      Play(wallPunch, event);
      break;
    case RunEventKind::WallBreak:
      Play(wallBreak, event);
      break;
    case RunEventKind::BossReached:
      Play(bossReached, event);
      break;
    case RunEventKind::Tap:
      // One tap asks for two sounds at the same position; each slot is tested separately, so
      // leaving one empty does not silence the other.
      Play(bossTap, event);
      Play(bossHit, event);
      break;
    case RunEventKind::Launch:
      Play(launch, event);
      break;
    case RunEventKind::FloorLanding:
      // The ragdoll's parts can land in one frame: queued, the landings sound one
      // after another instead of stacking into one loud blow.
      if (AudioManager* manager = AudioManager::Instance(); manager && floorLanding)
        manager->PlayQueued(event.position, floorLanding, 1);
      break;
    case RunEventKind::Win:
      Play(win, event);
      break;
    case RunEventKind::Death:
      Play(death, event);
      break;
    case RunEventKind::Start:
    case RunEventKind::Restart:
      break;  // the start tap and the restart button have their own click
  }
}

void RunSounds::Register(TypeRegistry& r) {
  RegisterComponent<RunSounds>(r, "RunSounds")
      .Field("coin", &RunSounds::coin)
      .Field("gloves", &RunSounds::gloves)
      .Field("trap", &RunSounds::trap)
      .Field("wallContact", &RunSounds::wallContact)
      .Field("wallPunch", &RunSounds::wallPunch)
      .Field("wallBreak", &RunSounds::wallBreak)
      .Field("bossReached", &RunSounds::bossReached)
      .Field("bossTap", &RunSounds::bossTap)
      .Field("bossHit", &RunSounds::bossHit)
      .Field("launch", &RunSounds::launch)
      .Field("floorLanding", &RunSounds::floorLanding)
      .Field("win", &RunSounds::win)
      .Field("death", &RunSounds::death);
}

}  // namespace boxer

/*
 * Maps event and pickup kinds to fixed words for display or logs. The results are string literals,
 * so a caller may keep the pointer and must not free it.
 */
#include "run/run_event.h"

namespace boxer {

const char* RunEventName(RunEventKind kind) {
  switch (kind) {
    case RunEventKind::Start:
      return "start";
    case RunEventKind::Pickup:
      return "pickup";
    case RunEventKind::Trap:
      return "trap";
    case RunEventKind::WallContact:
      return "wall contact";
    case RunEventKind::WallTick:
      return "wall tick";
    case RunEventKind::WallBreak:
      return "wall break";
    case RunEventKind::BossReached:
      return "boss reached";
    case RunEventKind::Tap:
      return "tap";
    case RunEventKind::Launch:
      return "launch";
    case RunEventKind::FloorLanding:
      return "floor";
    case RunEventKind::Win:
      return "win";
    case RunEventKind::Death:
      return "death";
    case RunEventKind::Restart:
      return "restart";
  }
  // Reached only by a value outside the enum. Without a default case above, the compiler can warn
  // when a new kind has no name.
  return "?";
}

const char* PickupName(PickupKind kind) {
  switch (kind) {
    case PickupKind::None:
      return "none";
    case PickupKind::Coin:
      return "coin";
    case PickupKind::Gloves:
      return "gloves";
  }
  return "?";
}

}  // namespace boxer

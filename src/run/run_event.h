#pragma once
/// One thing that happened in a run, raised by the component whose step made it
/// happen, at that step. A plain record passed by value; which fields carry
/// meaning depends on the kind (listed beside each kind).
#include <cstdint>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace boxer {

class GameObject;

enum class RunEventKind : uint8_t {
  Start,         ///< The character turned and runs. score.
  Pickup,        ///< A coin or glove taken. pickup, amount (points gained), score, object.
  Trap,          ///< A trap walked into. amount (points lost), score, object.
  WallContact,   ///< A wall touched. hp (before the first punch), score, object.
  WallTick,      ///< One punch on a wall. hp (left), amount (points lost), score, object.
  WallBreak,     ///< A wall's hit points ran out. score, object.
  BossReached,   ///< The boss trigger entered; the fight begins. score, object.
  Tap,           ///< A punch of the fight. amount (damage), hp (boss health left), score.
  Launch,        ///< The beaten boss launched as a ragdoll. seconds (countdown left), object.
  FloorLanding,  ///< The launched boss touched a score floor. amount (floor 1..7), object.
  Win,           ///< The win outcome. amount (last floor), score (final score).
  Death,         ///< The fail outcome (repeated if it runs again). score.
  Restart,       ///< The level is about to be reloaded.
};

enum class PickupKind : uint8_t { None, Coin, Gloves };

struct RunEvent {
  RunEventKind kind = RunEventKind::Start;
  PickupKind pickup = PickupKind::None;
  int amount = 0;
  /// The strength score after the step (for Win, the final score).
  int score = 0;
  int hp = 0;
  float seconds = 0;
  /// World position of what the step concerns (the object, else the character).
  Vector3 position{};
  /// The pickup, trap, wall, boss trigger, launched body or floor; may be empty.
  Ref<GameObject> object{};
};

/// Lower-case name of a kind, as the run's timeline writes it ("wall tick").
const char* RunEventName(RunEventKind kind);
const char* PickupName(PickupKind kind);

}  // namespace boxer

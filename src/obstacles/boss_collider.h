#pragma once
/// On each body part of the launched boss: each landing on a score floor ("f1"
/// to "f7") records the floor's number as the score multiplier, bursts three
/// boss particles over the part that landed and schedules the win two seconds
/// later; the first landing's schedule is the one that wins, once for the
/// whole boss. A part touching the floor the boss last landed on is not a new
/// landing.
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class TypeRegistry;

class BossCollider : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;

  /// Records a landing on the object named fName; names other than "f1".."f7",
  /// and the floor the boss last landed on, change nothing.
  void AtLastColliderFloor(std::string_view fName);
  /// Spawns three copies of the level's boss particle 3 units over this part,
  /// 0, 3 and 6 units apart along Z.
  void CreateBossParticle();
  /// The settle-and-win routine: after 2 s of game time, wins once.
  Routine CameraComeBackPlayer();

  /// The floor number of a score floor's name (1..7), or 0 for any other name.
  static int FloorNumber(std::string_view name);
  bool isPlayVectoryForTest() const { return isPlayVectory; }

  static void Register(TypeRegistry& r);

 private:
  Ref<GameObject> bossPos;
  bool isPlayVectory = false;
};

}  // namespace boxer

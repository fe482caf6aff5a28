#pragma once
/// On the character's body: the walls in contact, in order of contact. Each
/// touched wall is punched by its own routine, one hit point and one strength
/// point every 0.1 s of game time, while the character and the camera follower
/// move on at the wall's own speed; a hand-effect loop plays the hit sparks.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class Animator;
class TypeRegistry;

class WallCollider : public Component {
 public:
  WallCollider();

  /// The character: carries PlayerMovement, FXKangaroo and the animator.
  Ref<GameObject> player;
  /// The animator of player, found on the first frame.
  Ref<Animator> ani;

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  /// The punching routine of one wall; start it on this component.
  Routine ReduceWallValue(Ref<GameObject> wall);
  /// The hand-effect loop; runs while isPHPBP holds at the top of a round. The
  /// argument is not used.
  Routine PlayHitPunchBagParticle(Ref<GameObject> wall);

  size_t wallCountForTest() const { return wallRunArr.size(); }
  bool isPHPBPForTest() const { return isPHPBP; }

  static void Register(TypeRegistry& r);

 private:
  void SpeedRestore();
  /// Clears and removes every listed wall whose object is named name.
  void RemoveWallsNamed(const std::string& name);
  void StopHands();

  std::vector<Ref<GameObject>> wallRunArr;
  float currentPlayerSpeed = 0;
  bool isPHPBP = false;
};

}  // namespace boxer

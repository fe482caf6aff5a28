#pragma once
/// On the player: turns its contacts into game events. Solid pickups ("Coin",
/// "BoxingGloves") raise the strength score, grow the body and speed the run
/// up; trigger traps ("Trap") lower the score and can end the run; the boss
/// trigger ("BossCollider") stops the run, leaps the player to its fight mark
/// and starts the fight countdown, which decides the fight's loss.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class Animator;
class TypeRegistry;

class PlayerCollider : public Component {
 public:
  /// The fight countdown's remaining seconds; read by the killing tap.
  float timeUp = 5;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

  /// The countdown: 0.01 s ticks while time is left and the fight is not won,
  /// then, half a second later, the loss unless the fight was won meanwhile.
  Routine Calculagraph();

  static void Register(TypeRegistry& r);

 private:
  void EatSomething(int strongScoreValue, float magnifyStrongNess);
  void WhenArrivedBoss();

  Ref<Animator> ani;
  bool isTrap = false;
};

}  // namespace boxer

#pragma once
/// The level controller: one per level scene, reachable through `instance`.
/// It holds the shared state of a run (strength score, boss health, fight and
/// outcome flags, launch strength) and the references to every object that the
/// run's outcome touches, starts the two analytics SDKs, starts the run, and
/// carries out the fail outcome, the boss fight, the launch and the win.
/// Other game components read and write its public fields directly; they
/// are declared on RunState, the run's shared record, which this controller is.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/services/app_token.h"
#include "run/run_state.h"

namespace boxer {

class TypeRegistry;

class GameManager : public RunState {
 public:
  /// The controller of the loaded level; empty before one is created and after it is destroyed.
  static Ref<GameManager> instance;

  /// The attribution SDK's app token (content setting).
  AppToken attributionAppToken;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// One punch of the fight (bound to the fight button's tap control).
  void FightButton();
  /// Hides the fight interface and launches the beaten boss.
  void KickBoss();
  /// The launch: swaps the boss for a ragdoll copy and kicks it with the time left.
  void TestRagdoll();
  void PlayerIsDie() override;
  void PlayerIsWin() override;
  /// Turns the player towards the run and then starts it (bound to the start control).
  void StartGame();
  /// Reloads the level (bound to the restart controls).
  void ReStartGame();

  /// Read-only views of private state, for tests and the sim's timeline.
  int punchIndexForTest() const { return punchIndex; }
  bool isBossDeadForTest() const { return isBossDead; }
  float toBossDistanceForTest() const { return toBossDistance; }

  static void Register(TypeRegistry& r);

 private:
  void InitGame();
  void WarmPools();
  void InitAttribution(const AppToken& appToken);
  static void InitCallback();
  static void OnHideGame(bool isGameShown);
  void VictoryStep();
  Routine WaitFly();

  float toBossDistance = 0;
  int punchIndex = 0;
  bool isBossDead = false;
  Vector3 startPlayerPos;
  Ref<Transform> addForcePos;
};

}  // namespace boxer

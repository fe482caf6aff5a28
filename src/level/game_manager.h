#pragma once
/// The level controller: one per level scene, reachable through `instance`.
/// It holds the shared state of a run (strength score, boss health, fight and
/// outcome flags, launch strength) and the references to every object that the
/// run's outcome touches, starts the two analytics SDKs, starts the run, and
/// carries out the fail outcome, the boss fight, the launch and the win.
/// Other game components read and write its public fields directly.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/services/app_token.h"

namespace boxer {

class Camera;
class VirtualCamera;
class Slider;
class Text;
class ParticleSystem;
class TypeRegistry;

class GameManager : public Component {
 public:
  /// The controller of the loaded level; empty before one is created and after it is destroyed.
  static Ref<GameManager> instance;

  Ref<Camera> mainCamera;
  Ref<VirtualCamera> cam;
  Ref<VirtualCamera> cam2;
  Ref<GameObject> camFollow;
  Ref<Slider> strongScoreSli;
  Ref<Slider> bossHpSli;
  Ref<Slider> toBossSli;
  Ref<Text> playerScoreText;
  Ref<GameObject> bossObj;
  Ref<GameObject> jumpToBossPos;
  Ref<GameObject> playerDiePos;
  Ref<GameObject> playerFlyOutPos;
  Ref<GameObject> scoreEndPoint;
  Ref<GameObject> fightButton;
  Ref<GameObject> player;
  Ref<GameObject> calculagraph;
  Ref<GameObject> moveControlPanel;
  Ref<GameObject> bossCollider;
  Ref<GameObject> scoreFloor;
  Ref<GameObject> scoreText;
  Ref<GameObject> playerScorecard;
  Ref<GameObject> confettiParticle1;
  Ref<GameObject> confettiParticle2;
  Ref<GameObject> bossParticleTemplate;
  Ref<ParticleSystem> hitLeftHand;
  Ref<ParticleSystem> hitRightHand;
  int strongScoreCount = 0;
  int bossHP = 0;
  int atLastFloor = 0;
  float variationSpeedValue = 0;
  float variationJumpSpeedValue = 0;
  Vector3 bodilyFormScale;
  bool playerIsWin = false;
  bool bossIsStop = false;
  Ref<GameObject> spine;
  Ref<GameObject> head;
  Ref<GameObject> pelvis;
  bool isBoss = false;
  Ref<GameObject> uiSucceeded;
  Ref<GameObject> bossTemplate;
  float timeScore = 0;
  float floorScore = 0;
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
  /// The fail outcome; every call repeats all of its steps.
  void PlayerIsDie();
  /// The win outcome, called once the launched boss has settled on the score floors.
  void PlayerIsWin();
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

#pragma once
/// The one shared record of a run: the level controller's public fields, which
/// the player, the walls and the boss read and write directly, and its two
/// outcome operations. The level controller (`GameManager`) is the only kind of
/// RunState; this base sits below every game folder so that they reach the
/// run's state without knowing the controller that carries the run out.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace boxer {

class Camera;
class VirtualCamera;
class Slider;
class Text;
class ParticleSystem;
class TypeRegistry;

class RunState : public Component {
 public:
  /// The loaded level's controller; empty before one is created and after it is destroyed.
  static Ref<RunState> instance;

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

  /// The fail outcome; every call repeats all of its steps.
  virtual void PlayerIsDie() = 0;
  /// The win outcome, called once the launched boss has settled on the score floors.
  virtual void PlayerIsWin() = 0;

  /// Registers the content fields (the controller's type names this as its base).
  static void Register(TypeRegistry& r);
};

}  // namespace boxer

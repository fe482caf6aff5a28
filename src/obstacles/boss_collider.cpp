#include "obstacles/boss_collider.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/object_pool.h"
#include "platform/physics/collision.h"
#include "run/run_events.h"
#include "run/run_state.h"

namespace boxer {

namespace {
constexpr const char* kLaunchedBossName = "Boss 3(Clone)";
}

int BossCollider::FloorNumber(std::string_view name) {
  if (name.size() == 2 && name[0] == 'f' && name[1] >= '1' && name[1] <= '7') return name[1] - '0';
  return 0;
}

void BossCollider::OnCollisionEnter(const Collision& collision) {
  bossPos = Ref<GameObject>(FindObject(kLaunchedBossName));
  AtLastColliderFloor(collision.name());
}

void BossCollider::AtLastColliderFloor(std::string_view fName) {
  int floor = FloorNumber(fName);
  if (floor == 0) return;
  RunState* gm = RunState::instance.Get();
  // A tumbling ragdoll touches a floor with one part after another: the boss
  // lands on a floor once, until it lands on another one.
  if (gm && gm->atLastFloor == floor) return;
  if (gm) gm->atLastFloor = floor;
  RunEvents::Raise({.kind = RunEventKind::FloorLanding,
                    .amount = floor,
                    .score = gm ? gm->strongScoreCount : 0,
                    .position = transform().position(),
                    .object = bossPos});
  CreateBossParticle();
  StartCoroutine(CameraComeBackPlayer());
}

void BossCollider::CreateBossParticle() {
  RunState* gm = RunState::instance.Get();
  GameObject* particle = gm ? gm->bossParticleTemplate.Get() : nullptr;
  if (!particle) return;
  // Over the part that landed, where the player looks: the boss's "Hips"
  // anchor need not be that part, and on a boss whose hips are not a body of
  // their own it never leaves the launch point.
  Vector3 p = transform().position();
  for (int k = 0; k < 3; ++k) {
    GameObject* copy = Spawn(*particle, Vector3::zero(), Quaternion::identity());
    copy->transform().SetPosition({p.x, p.y + 3, p.z + 3.0f * k});
  }
}

Routine BossCollider::CameraComeBackPlayer() {
  co_await WaitForSeconds(2);
  if (!isPlayVectory) {
    // Every part of a ragdoll boss lands on its own; the first to settle wins
    // for all of them.
    if (RunState* gm = RunState::instance.Get(); gm && !gm->bossIsStop) {
      gm->bossIsStop = true;
      gm->PlayerIsWin();
    }
    isPlayVectory = true;
  }
  co_await NextFrame();
}

void BossCollider::Register(TypeRegistry& r) {
  RegisterComponent<BossCollider>(r, "BossCollider")
      .Method("CreateBossParticle", &BossCollider::CreateBossParticle)
      .Routine("CameraComeBackPlayer", &BossCollider::CameraComeBackPlayer);
}

}  // namespace boxer

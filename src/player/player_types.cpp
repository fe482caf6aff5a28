/*
 * Passes one registry to each player component's own Register function, so field names stay beside
 * the classes they belong to. BoneConfig has no call here because FXKangaroo registers that record
 * along with itself.
 */
#include "player/player_types.h"

#include "player/boxing_cloves_rotate.h"
#include "player/camera_control.h"
#include "player/fx_kangaroo.h"
#include "player/player_collider.h"
#include "player/player_controller.h"
#include "player/player_movement.h"
#include "player/score_up.h"
#include "player/test_player_controll.h"
#include "player/test_player_hp_slider.h"

namespace boxer {

void RegisterPlayerTypes(TypeRegistry& r) {
  PlayerMovement::Register(r);
  PlayerController::Register(r);
  TestPlayerControll::Register(r);
  CameraControl::Register(r);
  PlayerCollider::Register(r);
  FXKangaroo::Register(r);
  TestPlayerHpSlider::Register(r);
  ScoreUp::Register(r);
  BoxingClovesRotate::Register(r);
}

}  // namespace boxer

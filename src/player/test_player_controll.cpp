/*
 * Each drag event moves the player by the pointer's travel since the last one, with startPos
 * carrying the previous point between handlers.
 */
#include "player/test_player_controll.h"

#include <cmath>

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace boxer {

namespace {
Vector3 PointerNow() {
  Vector2 p = Input::mousePosition();
  return {p.x, p.y, 0};
}
}  // namespace

void TestPlayerControll::OnBeginDrag(const PointerEvent&) {
  startPos = PointerNow();
}

void TestPlayerControll::OnDrag(const PointerEvent&) {
  Vector3 now = PointerNow();
  // The factor is negative: 100 pixels to the right give -0.17 in Z.
  float dz = (now.x - startPos.x) * kMetresPerPixel;
  GameObject* target = player.Get();
  if (target) {
    Transform& t = target->transform();
    Vector3 p = t.position();
    float end = p.z + dz;
    // Left is the larger Z. NaN fails both comparisons, hence its own test.
    if (end >= leftBorder || end <= rightBorder || std::isnan(end)) dz = 0;
    t.SetPosition({p.x, p.y, p.z + dz});
  }
  // Updated even when the step was dropped, so travel beyond a border never builds up.
  startPos = now;
}

void TestPlayerControll::Register(TypeRegistry& r) {
  RegisterComponent<TestPlayerControll>(r, "TestPlayerControll")
      .Field("player", &TestPlayerControll::player);
}

}  // namespace boxer

/*
 * Shows a wall's starting hit points on its label and moves the wall along world X while isContact
 * is set. WallCollider sets and clears that flag and rewrites the label as punches land; Start
 * writes it just once.
 */
#include "obstacles/wall.h"

#include <string>

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/ui/world_text.h"

namespace boxer {

void Wall::Start() {
  if (GameObject* label = hpTMP.Get())
    if (WorldText* text = label->GetComponent<WorldText>()) text->SetText(std::to_string(hp));
}

void Wall::FixedUpdate() {
  if (!isContact) return;
  Transform& t = transform();
  Vector3 p = t.position();
  t.SetPosition({p.x + backOffSpeed, p.y, p.z});
}

void Wall::Register(TypeRegistry& r) {
  RegisterComponent<Wall>(r, "Wall")
      .Field("hp", &Wall::hp, AtLeast<int>(1))  // at 0 or below a wall would break for free
      .Field("isContact", &Wall::isContact)
      .Field("hpTMP", &Wall::hpTMP)
      .Field("backOffSpeed", &Wall::backOffSpeed);
}

}  // namespace boxer

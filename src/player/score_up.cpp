#include "player/score_up.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/tween/transform_tweens.h"

namespace boxer {

void ScoreUp::Start() {
  Transform& t = transform();
  Vector3 p = t.localPosition();
  GameObject* self = &gameObject();
  // The tween is bound to the transform, so the completion never runs on a destroyed label.
  MoveLocal(t, {p.x, 570, p.z}, 0.5f).OnComplete([self] { Destroy(*self); });
}

void ScoreUp::Register(TypeRegistry& r) {
  RegisterComponent<ScoreUp>(r, "ScoreUp");
}

}  // namespace boxer

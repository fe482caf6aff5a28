/*
 * Each starter gives the current runner the transform's id, a getter and a setter for one
 * property, and returns the handle of the tween it starts. The id ties the tween to the
 * transform's lifetime, while the closures do the reading and writing through a plain pointer.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/core/transform.h"
#include "platform/tween/tween_runner.h"

namespace boxer {

// The runner re-checks the transform before every call, so the captured
// address is never used after the transform is gone.

Tween MoveLocal(Transform& t, Vector3 end, float duration) {
  Transform* p = &t;
  return TweenRunner::Current().To<Vector3>(
      t.id(), [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, end,
      duration);
}

Tween MoveWorld(Transform& t, Vector3 end, float duration) {
  Transform* p = &t;
  return TweenRunner::Current().To<Vector3>(
      t.id(), [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}

// Going from 350 to 10 degrees turns back through 340 degrees; pass 370 to turn forward by 20.
Tween RotateLocalEuler(Transform& t, Vector3 endDeg, float duration) {
  Transform* p = &t;
  return TweenRunner::Current().To<Vector3>(
      t.id(), [p] { return p->localEulerAngles(); }, [p](Vector3 v) { p->SetLocalEulerAngles(v); },
      endDeg, duration);
}

Tween RotateWorldEuler(Transform& t, Vector3 endDeg, float duration) {
  Transform* p = &t;
  return TweenRunner::Current().To<Vector3>(
      t.id(), [p] { return p->eulerAngles(); }, [p](Vector3 v) { p->SetEulerAngles(v); }, endDeg,
      duration);
}

Tween ScaleLocal(Transform& t, Vector3 end, float duration) {
  Transform* p = &t;
  return TweenRunner::Current().To<Vector3>(
      t.id(), [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, end,
      duration);
}

// Uses Shake rather than To because there is no end value: the strokes are laid around the angles
// the getter reads, and go through the same local Euler setter as RotateLocalEuler.
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
  Transform* p = &t;
  return TweenRunner::Current().Shake(
      t.id(), [p] { return p->localEulerAngles(); }, [p](Vector3 v) { p->SetLocalEulerAngles(v); },
      duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace boxer

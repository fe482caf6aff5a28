#pragma once
/// Starters for the common transform tweens. Each is bound to the transform, so
/// it ends quietly when the transform's object is destroyed. Defaults as for any
/// tween: curve Unset (OutQuad), no delay, scaled time; chain settings on the result.
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

namespace boxer {

class Transform;

/// Local position to end over duration seconds.
Tween MoveLocal(Transform& t, Vector3 end, float duration);
/// World position to end over duration seconds.
Tween MoveWorld(Transform& t, Vector3 end, float duration);
/// Local Euler angles (degrees) to end, interpolated angle by angle from the current
/// ones (as read back in [0, 360)), so the numbers decide the direction of turn.
Tween RotateLocalEuler(Transform& t, Vector3 endDeg, float duration);
/// World Euler angles (degrees), as RotateLocalEuler.
Tween RotateWorldEuler(Transform& t, Vector3 endDeg, float duration);
/// Local scale to end over duration seconds.
Tween ScaleLocal(Transform& t, Vector3 end, float duration);
/// Shakes the local rotation: strength in degrees per axis, vibrato strokes,
/// randomness in degrees (0..180), fadeOut shrinks the strokes. Completing it
/// restores the rotation it started from.
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

}  // namespace boxer

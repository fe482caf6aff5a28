#pragma once
/// A general-purpose effect component: each feature, switched on by its own
/// flag, runs by itself once the object exists. Playback shows and hides a set
/// of objects together with the emission of a set of particle systems; the
/// timers destroy the object or switch playback on after a while; the object
/// can spin, scale along a curve, and fade a sprite, a screen image or a light
/// along a curve. All timers run on scaled game time.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/animation_curve.h"

namespace boxer {

class ParticleSystem;
class SpriteRenderer;
class Light;
class Image;
class TypeRegistry;

class FXUtils : public Component {
 public:
  // Playback control.
  /// Editor switch of the playback group; no effect at run time.
  bool enablePlaybackControl = false;
  /// Activated while playing, deactivated while stopped.
  std::vector<Ref<GameObject>> controlledObjects;
  /// Their emission follows playback; PlayOnce plays them all.
  std::vector<Ref<ParticleSystem>> particleSystems;
  /// Backing value of IsPlaying; true at creation, so nothing is switched until a change.
  bool isPlaying = true;

  // Auto destroy: seconds of game time; a time of 0 or less switches it off.
  bool enableAutoDestroy = false;
  float autoDestroyTime = 0;
  /// Further seconds between Destroy() and the object's removal.
  float autoDestroyDelay = 0;

  // Auto enable: IsPlaying = true after autoEnableTime seconds (0 or less: never).
  bool enableAutoEnable = false;
  float autoEnableTime = 0;

  // Rotation: degrees per second about the object's own axes.
  bool enableRotation = false;
  Vector3 rotationSpeed;

  // Scale curve: uniform local scale over the normalised pass position 0..1.
  bool enableScaleCurve = false;
  AnimationCurve scaleCurve;
  /// Seconds per pass; must be above 0 while the curve is on.
  float scaleCurveDuration = 0;
  bool scaleCurveLoop = true;
  bool scaleCurveRandomStartPos = false;

  // Alpha curve: the alpha of a sprite or image, or a light's intensity.
  bool enableAlphaCurve = false;
  AnimationCurve alphaCurve;
  /// Seconds per pass; must be above 0 while the curve is on.
  float alphaCurveDuration = 0;
  bool alphaCurveLoop = true;
  /// Multiply the curve by the target's alpha or intensity captured on the first frame.
  bool alphaCurveMutiplier = true;

  bool GetIsPlaying() const { return isPlaying; }
  /// The playback switch: on a change, activates (true) or deactivates (false)
  /// every controlled object, then switches every particle system's emission.
  void SetIsPlaying(bool value);
  /// Plays every listed particle system with its child systems, in list order.
  void PlayOnce();
  /// Stops playback, then removes the whole object after autoDestroyDelay seconds.
  void Destroy();

  void Start() override;
  void Update() override;

  static void Register(TypeRegistry& r);

 private:
  void ApplyAlpha(float a);

  float autoDestroyTimer = 0;
  float autoEnableTimer = 0;
  float scaleCurveTimer = 0;
  float alphaCurveTimer = 0;
  Color curColor;
  float alphaCurveOriginValue = 0;
  Ref<SpriteRenderer> alphaCurve_SpriteRenderer;
  Ref<Light> alphaCurve_Light;
  Ref<Image> alphaCurve_Image;
};

}  // namespace boxer

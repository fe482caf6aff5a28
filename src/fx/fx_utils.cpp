/*
 * Drives an effect object from its own clocks: Start zeroes the timers, captures the alpha targets
 * and applies the first value of each enabled curve, and Update then advances whichever features
 * are switched on. Playback changes go through SetIsPlaying, whether they come from the property,
 * the auto enable timer or Destroy. The enable flags are also state: a timer that fires or a
 * single curve pass that ends clears its own flag, so Update skips it from then on. Start must run
 * before the alpha step of Update, which relies on the targets and origin captured there.
 */
#include "fx/fx_utils.h"

#include "platform/content/reflect.h"
#include "platform/core/object_functions.h"
#include "platform/core/random_source.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace boxer {

namespace {

// Advances a curve pass; returns the position 0..1 to evaluate. A looping pass
// restarts at 0 (dropping the overshoot); a single pass ends at 1 and clears
// its switch.
float AdvancePass(float& timer, float duration, bool loop, bool& enabled, float dt) {
  // With a duration of 2, a timer of 1.5 and a dt of 0.25 give 1.75 / 2 = 0.875. A timer of 1.9
  // with a dt of 0.2 passes the end: a loop returns 0, a single pass 1.
  timer += dt;
  if (timer >= duration) {
    if (loop) {
      timer = 0;
    } else {
      timer = duration;
      enabled = false;
    }
  }
  return timer / duration;
}

}  // namespace

void FXUtils::SetIsPlaying(bool value) {
  // Setting the current value again does nothing, so objects switched by other code in between are
  // not corrected.
  if (value == isPlaying) return;
  isPlaying = value;
  for (const Ref<GameObject>& g : controlledObjects)
    if (g) g->SetActive(value);
  for (const Ref<ParticleSystem>& ps : particleSystems)
    if (ps) ps->emissionEnabled = value;
}

void FXUtils::PlayOnce() {
  for (const Ref<ParticleSystem>& ps : particleSystems)
    if (ps) ps->Play(true);
}

void FXUtils::Destroy() {
  SetIsPlaying(false);
  // The qualifier is needed: a plain Destroy here would name this member and not the engine
  // function.
  boxer::Destroy(gameObject(), autoDestroyDelay);
}

void FXUtils::Start() {
  // Every timer runs from this first frame, also on a pooled copy's next use.
  autoDestroyTimer = autoEnableTimer = scaleCurveTimer = alphaCurveTimer = 0;
  if (enableScaleCurve) {
    // The random start is in timer units: if 0.5 is drawn and the duration is 2, an Update with a
    // dt of 0.1 next evaluates at 0.6 / 2 = 0.3.
    if (scaleCurveRandomStartPos) scaleCurveTimer = Random::Value();
    // The first frame reads the curve at the raw timer, not divided by the duration.
    float s = scaleCurve.Evaluate(scaleCurveTimer);
    transform().SetLocalScale({s, s, s});
  }
  if (enableAlphaCurve) {
    alphaCurve_SpriteRenderer = GetComponent<SpriteRenderer>();
    alphaCurve_Image = GetComponent<Image>();
    alphaCurve_Light = GetComponent<Light>();
    float a = alphaCurve.Evaluate(0);
    // Each target captures its own origin and is written with it at once; the
    // last captured one (light, then image, then sprite) serves all from then on.
    if (SpriteRenderer* sprite = alphaCurve_SpriteRenderer.Get()) {
      alphaCurveOriginValue = sprite->color.a;
      curColor = sprite->color;
      curColor.a = a * (alphaCurveMutiplier ? alphaCurveOriginValue : 1);
      sprite->color = curColor;
    }
    if (Image* image = alphaCurve_Image.Get()) {
      alphaCurveOriginValue = image->color().a;
      curColor = image->color();
      curColor.a = a * (alphaCurveMutiplier ? alphaCurveOriginValue : 1);
      image->SetColor(curColor);
    }
    if (Light* light = alphaCurve_Light.Get()) {
      alphaCurveOriginValue = light->intensity;
      light->intensity = a * (alphaCurveMutiplier ? alphaCurveOriginValue : 1);
    }
  }
}

void FXUtils::Update() {
  const float dt = Time::deltaTime();
  if (enableAutoDestroy && autoDestroyTime > 0) {
    autoDestroyTimer += dt;
    if (autoDestroyTimer >= autoDestroyTime) {
      Destroy();
      // Cleared so that Destroy is asked for once, though Update may still run during
      // autoDestroyDelay.
      enableAutoDestroy = false;
    }
  }
  if (enableAutoEnable && autoEnableTime > 0) {
    autoEnableTimer += dt;
    if (autoEnableTimer >= autoEnableTime) {
      SetIsPlaying(true);
      enableAutoEnable = false;
    }
  }
  if (enableRotation) transform().Rotate(rotationSpeed * dt, Space::Self);
  if (enableScaleCurve) {
    float s = scaleCurve.Evaluate(
        AdvancePass(scaleCurveTimer, scaleCurveDuration, scaleCurveLoop, enableScaleCurve, dt));
    transform().SetLocalScale({s, s, s});
  }
  if (enableAlphaCurve) {
    // When a single pass ends, AdvancePass clears the flag but this call still applies the value
    // at 1, so the end of the curve stays on the target.
    ApplyAlpha(alphaCurve.Evaluate(
        AdvancePass(alphaCurveTimer, alphaCurveDuration, alphaCurveLoop, enableAlphaCurve, dt)));
  }
}

void FXUtils::ApplyAlpha(float a) {
  // A curve value of 0.5 over a captured alpha of 0.8 gives 0.4, or 0.5 with the multiplier off.
  const float alpha = a * (alphaCurveMutiplier ? alphaCurveOriginValue : 1);
  // Red, green and blue are read back every frame: only the alpha is driven.
  if (SpriteRenderer* sprite = alphaCurve_SpriteRenderer.Get()) {
    curColor = sprite->color;
    curColor.a = alpha;
    sprite->color = curColor;
  }
  if (Image* image = alphaCurve_Image.Get()) {
    curColor = image->color();
    curColor.a = alpha;
    image->SetColor(curColor);
  }
  if (Light* light = alphaCurve_Light.Get()) light->intensity = alpha;
}

void FXUtils::Register(TypeRegistry& r) {
  // The field isPlaying binds the bare member, while the property IsPlaying goes through
  // SetIsPlaying and so switches the listed objects and emission.
  RegisterComponent<FXUtils>(r, "FXUtils")
      .Field("enablePlaybackControl", &FXUtils::enablePlaybackControl)
      .Field("controlledObjects", &FXUtils::controlledObjects)
      .Field("particleSystems", &FXUtils::particleSystems)
      .Field("isPlaying", &FXUtils::isPlaying)
      .Field("enableAutoDestroy", &FXUtils::enableAutoDestroy)
      .Field("autoDestroyTime", &FXUtils::autoDestroyTime)
      .Field("autoDestroyDelay", &FXUtils::autoDestroyDelay)
      .Field("enableAutoEnable", &FXUtils::enableAutoEnable)
      .Field("autoEnableTime", &FXUtils::autoEnableTime)
      .Field("enableRotation", &FXUtils::enableRotation)
      .Field("rotationSpeed", &FXUtils::rotationSpeed)
      .Field("enableScaleCurve", &FXUtils::enableScaleCurve)
      .Field("scaleCurve", &FXUtils::scaleCurve)
      .Field("scaleCurveDuration", &FXUtils::scaleCurveDuration)
      .Field("scaleCurveLoop", &FXUtils::scaleCurveLoop)
      .Field("scaleCurveRandomStartPos", &FXUtils::scaleCurveRandomStartPos)
      .Field("enableAlphaCurve", &FXUtils::enableAlphaCurve)
      .Field("alphaCurve", &FXUtils::alphaCurve)
      .Field("alphaCurveDuration", &FXUtils::alphaCurveDuration)
      .Field("alphaCurveLoop", &FXUtils::alphaCurveLoop)
      .Field("alphaCurveMutiplier", &FXUtils::alphaCurveMutiplier)
      .Property("IsPlaying", &FXUtils::GetIsPlaying, &FXUtils::SetIsPlaying)
      .Method("PlayOnce", &FXUtils::PlayOnce)
      .Method("Destroy", &FXUtils::Destroy);
}

}  // namespace boxer

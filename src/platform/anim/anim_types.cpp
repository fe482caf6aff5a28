/*
 * Describes the animation data to the type registry, tying each content name to the C++ member it
 * fills. Small records are registered first, then the asset built from them: keys and tracks lead
 * up to AnimationClip, and states, parameters, conditions and transitions to AnimatorController.
 * The Animator component adds itself last through its own Register.
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/reflect.h"

namespace boxer {

void RegisterAnimTypes(TypeRegistry& r) {
  // The quoted names are the keys written in data files, so renaming one here breaks the content
  // that uses it, while renaming just the member does not.
  RegisterRecord<PositionKey>(r, "PositionKey")
      .Field("time", &PositionKey::time)
      .Field("value", &PositionKey::value);
  RegisterRecord<RotationKey>(r, "RotationKey")
      .Field("time", &RotationKey::time)
      .Field("value", &RotationKey::value);
  RegisterRecord<BoneTrack>(r, "BoneTrack")
      .Field("path", &BoneTrack::path)
      .Field("positions", &BoneTrack::positions)
      .Field("rotations", &BoneTrack::rotations);
  RegisterRecord<AnimationEvent>(r, "AnimationEvent")
      .Field("time", &AnimationEvent::time)
      .Field("calls", &AnimationEvent::calls);
  // No range checks are attached to these fields. Rules such as each key being later than the one
  // before it span several values, so AnimationClip::OnLoaded checks them once the whole clip is
  // filled in.
  RegisterAsset<AnimationClip>(r, "AnimationClip")
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("tracks", &AnimationClip::tracks)
      .Field("events", &AnimationClip::events);

  RegisterRecord<AnimatorState>(r, "AnimatorState")
      .Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed);
  RegisterRecord<AnimatorParameter>(r, "AnimatorParameter")
      .Field("name", &AnimatorParameter::name)
      .Field("defaultValue", &AnimatorParameter::defaultValue);
  RegisterRecord<AnimatorCondition>(r, "AnimatorCondition")
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("value", &AnimatorCondition::value);
  RegisterRecord<AnimatorTransition>(r, "AnimatorTransition")
      .Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("blendTime", &AnimatorTransition::blendTime)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime);
  RegisterAsset<AnimatorController>(r, "AnimatorController")
      .Field("states", &AnimatorController::states)
      .Field("parameters", &AnimatorController::parameters)
      .Field("transitions", &AnimatorController::transitions)
      .Field("defaultState", &AnimatorController::defaultState);

  Animator::Register(r);
}

}  // namespace boxer

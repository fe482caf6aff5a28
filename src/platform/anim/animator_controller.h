#pragma once
/// The state machine an Animator runs, as a data asset file:
///   {"type": "AnimatorController", "defaultState": "Idle",
///    "parameters": [{"name": "IsWave", "defaultValue": true}],
///    "states": [{"name": "Idle", "clip": {"asset": "anims/idle.json"}}, ...],
///    "transitions": [{"from": "Idle", "to": "Wave", "blendTime": 0.2,
///                     "conditions": [{"parameter": "IsWave", "value": true}]}]}
/// A transition "from": "Any" leaves any state but its own target. One with
/// hasExitTime waits until the state's normalized time reaches exitTime; one
/// with neither conditions nor an exit time never fires by itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/content/data_asset.h"

namespace boxer {

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // null: the state holds the pose
  float speed = 1;
};

struct AnimatorParameter {
  std::string name;
  bool defaultValue = false;
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

struct AnimatorTransition {
  std::string from;  // a state name or "Any"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  /// Seconds over which the two states' poses are blended.
  float blendTime = 0.25f;
  bool hasExitTime = false;
  float exitTime = 1;

  // Resolved by OnLoaded: state indices (-1 for "Any") and parameter indices.
  int fromIndex = -1;
  int toIndex = -1;
  std::vector<int> parameterIndices;
};

class AnimatorController : public DataAsset {
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;
  /// Empty: the first state.
  std::string defaultState;

  /// Checks names are unique and every reference names a state or parameter.
  std::string OnLoaded() override;

  /// Index of the state or parameter with this exact name, or -1.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  int defaultIndex() const { return defaultIndex_; }

 private:
  int defaultIndex_ = 0;
};

}  // namespace boxer

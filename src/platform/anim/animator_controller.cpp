/*
 * Validates a loaded controller and turns the names in it into indices the Animator can use each
 * frame without string compares. The finders search linearly and serve OnLoaded both for resolving
 * references and for catching duplicates; OnLoaded returns the first problem as text, or an empty
 * string on success.
 */
#include "platform/anim/animator_controller.h"

namespace boxer {

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

std::string AnimatorController::OnLoaded() {
  if (states.empty()) return "a controller needs at least one state";
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name.empty()) return "states[" + std::to_string(i) + "] has no name";
    // The finder returns the first match, so a repeat shows as a smaller index: in A, B, A the
    // third state finds 0, not 2.
    if (FindState(states[i].name) != int(i))
      return "states[" + std::to_string(i) + "]: the state name \"" + states[i].name +
             "\" is used twice";
  }
  for (size_t i = 0; i < parameters.size(); ++i)
    if (FindParameter(parameters[i].name) != int(i))
      return "parameters[" + std::to_string(i) + "]: the parameter name \"" + parameters[i].name +
             "\" is used twice";
  for (size_t i = 0; i < transitions.size(); ++i) {
    AnimatorTransition& t = transitions[i];
    std::string where = "transitions[" + std::to_string(i) + "]";
    // Both Any and an unknown name give -1, so the next line tells them apart by the name.
    t.fromIndex = t.from == "Any" ? -1 : FindState(t.from);
    if (t.from != "Any" && t.fromIndex < 0) return where + ".from: no state \"" + t.from + "\"";
    t.toIndex = FindState(t.to);
    if (t.toIndex < 0) return where + ".to: no state \"" + t.to + "\"";
    if (t.blendTime < 0) return where + ".blendTime must not be negative";
    // Emptied so that loading again does not append to old indices.
    t.parameterIndices.clear();
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      int p = FindParameter(t.conditions[c].parameter);
      if (p < 0)
        return where + ".conditions[" + std::to_string(c) + "]: no parameter \"" +
               t.conditions[c].parameter + "\"";
      t.parameterIndices.push_back(p);
    }
  }
  defaultIndex_ = defaultState.empty() ? 0 : FindState(defaultState);
  if (defaultIndex_ < 0) return "defaultState: no state \"" + defaultState + "\"";
  return {};
}

}  // namespace boxer

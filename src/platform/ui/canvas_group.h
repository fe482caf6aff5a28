#pragma once
/// Fades and gates a whole subtree of screen elements: its alpha multiplies
/// the alpha of every graphic below it (and of nested groups), interactable
/// gates sliders and other controls, and with blocksRaycasts off presses pass
/// through the subtree to whatever lies behind it.
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class GameObject;

class CanvasGroup : public Component {
 public:
  static void Register(TypeRegistry& r);

  float alpha() const { return alpha_; }
  /// Clamped to 0..1.
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  /// When set, groups above this one do not apply to its subtree.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  /// Whether controls on object may be used: every enabled group on it and
  /// above it (up to one that ignores its parents) is interactable.
  static bool AllowsInteraction(const GameObject& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace boxer

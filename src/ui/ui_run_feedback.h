#pragma once
/// The run's feedback where a player looks for it, driven by the run's events:
/// a burst of sparks where a pickup was taken and a "+ 10" rising from it, a
/// "- 1" over the wall for every punch, the bags of a broken wall thrown apart,
/// each tap's damage flying up to the boss's health bar, and a ring on the
/// score floor the launched boss landed on last. Every effect is a template of the level
/// content; a missing one is skipped.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "run/run_event.h"

namespace boxer {

class Text;
class TypeRegistry;

class UIRunFeedback : public Component {
 public:
  /// Made at a taken coin or glove (effects that end by themselves).
  Ref<GameObject> coinBurst;
  Ref<GameObject> glovesBurst;
  /// Made where a wall broke: loose bags and an explosion that throws them.
  Ref<GameObject> wallDebris;
  /// A label made under damageAnchor for every damaging tap; it rises and goes by itself.
  Ref<GameObject> damageLabel;
  Ref<GameObject> damageAnchor;
  /// Moved onto the score floor the boss last landed on, and shown.
  Ref<GameObject> landingRing;

  void Awake() override;
  void LateUpdate() override;
  void OnRunEvent(const RunEvent& e);

  static void Register(TypeRegistry& r);

 private:
  void Spawn(const Ref<GameObject>& templ, Vector3 at);
  void HudPopup(int value, Vector3 at);
  int taps_ = 0;
};

}  // namespace boxer

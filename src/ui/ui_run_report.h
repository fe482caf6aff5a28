#pragma once
/// Writes the run's numbers where the player reads them, in the current
/// language: the level number on the menu, the score as strength x floor with
/// the floor reached and the best score on the success page, why the run ended
/// on the failure page ("needed 45, had 38" at a wall), and notices for the
/// level's start, a broken wall and a new best. It hears the run's events: a wall contact tells
/// what the wall needed and what the boxer had.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "run/run_event.h"

namespace boxer {

class Text;
class TypeRegistry;

class UIRunReport : public Component {
 public:
  Ref<Text> levelText;    // "LEVEL 3"
  Ref<Text> formulaText;  // "222 × 6 = 1332"
  Ref<Text> floorText;    // "FLOOR 6"
  Ref<Text> bestText;     // "BEST 1.3K"
  Ref<Text> reasonTitle;  // "THE WALL WAS TOO STRONG"
  Ref<Text> reasonText;   // "needed 45, had 38"

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnRunEvent(const RunEvent& e);
  /// Goes on to the next level (bound to the success page's button).
  void NextLevel();

  /// pattern with the first "{0}", "{1}", ... replaced by the values in order.
  static std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);
  /// As above, written over out, whose memory is used again.
  static void Fill(std::string_view pattern, std::initializer_list<std::string_view> values,
                   std::string& out);

  static void Register(TypeRegistry& r);

 private:
  void ShowWin(int strength, int floor);
  void ShowDeath();
  void ShowLevel();

  int needed_ = 0, had_ = 0;  // at the last wall met
  bool atWall_ = false;       // punching, or a wall took the last strength
  bool done_ = false;
  std::string shownIn_;
};

}  // namespace boxer

#pragma once
/// Writes the run's numbers where the player reads them, in the current
/// language: the level number on the menu, the score as strength x floor with
/// the floor reached and the best score on the success page, why the run ended
/// on the failure page ("needed 45, had 38" at a wall), and notices for a
/// broken wall and a new best. It watches the level's walls every frame to know
/// what a wall needed and what the boxer had when it met it.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class Text;
class Wall;
class Animator;
class TypeRegistry;

class UIRunReport : public Component {
 public:
  Ref<Text> levelText;    // "LEVEL 3"
  Ref<Text> formulaText;  // "222 × 6 = 1332"
  Ref<Text> floorText;    // "FLOOR 6"
  Ref<Text> bestText;     // "BEST 1.3K"
  Ref<Text> reasonTitle;  // "THE WALL WAS TOO STRONG"
  Ref<Text> reasonText;   // "needed 45, had 38"

  void Start() override;
  void LateUpdate() override;
  /// Goes on to the next level (bound to the success page's button).
  void NextLevel();

  /// pattern with "{0}", "{1}", ... replaced by the values in order.
  static std::string Fill(std::string pattern, std::initializer_list<std::string> values);

  static void Register(TypeRegistry& r);

 private:
  enum class Cause { None, Wall, Trap, Boss };
  void WatchWalls();
  void ShowWin();
  void ShowDeath();
  void ShowLevel();

  struct WallWatch {
    Ref<Wall> wall;
    int hpBefore = 0;  // hit points while it was not being punched
    bool broken = false;
  };
  std::vector<WallWatch> walls_;
  int strengthBefore_ = 0;  // strength while no wall was being punched
  int needed_ = 0, had_ = 0;
  bool atWall_ = false;
  bool done_ = false;
  Ref<Animator> animator_;
  std::string shownIn_;
};

}  // namespace boxer

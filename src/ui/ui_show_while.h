#pragma once
/// Draws the graphics of its object and its children only while a target
/// object is shown: a plate under a HUD label goes when the label goes, and
/// comes back with it. It switches the graphics, not its object, so it keeps
/// watching.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class Graphic;
class TypeRegistry;

class UIShowWhile : public Component {
 public:
  Ref<GameObject> target;

  void Start() override;
  void LateUpdate() override;

  static void Register(TypeRegistry& r);

 private:
  std::vector<Ref<Graphic>> graphics_;
  int shown_ = -1;  // unknown until the first frame
};

}  // namespace boxer

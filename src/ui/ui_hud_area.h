#pragma once
/// The container of HUD pop-ups: makes one from the template of a kind, over
/// a world point, and lets it run (the pop-up removes itself).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace boxer {

class TypeRegistry;

class UIHudArea : public Component {
 public:
  static void Register(TypeRegistry& r);

  enum class Type : int32_t { AddPoint = 0 };
  struct TemplateInfo {
    Type type = Type::AddPoint;
    Ref<GameObject> templateObject;
  };

  std::vector<TemplateInfo> templateInfos;

  /// Makes the pop-ups of every kind ahead, so that showing one in play
  /// allocates nothing.
  void Awake() override;

  /// Shows value over the world point (worldPos.x, worldPos.y, 0); nothing
  /// when the kind has no template.
  void Add(int value, Vector2 worldPos, Type type);
};

}  // namespace boxer

#pragma once
/// The root of a screen layout drawn over the scene. Its object's RectTransform
/// is driven to cover the screen (in canvas units, scaled by a CanvasScaler on
/// the same object when there is one), so canvas world space is screen pixels.
/// Each frame the canvas lays out its tree and lists its graphics, in draw
/// order, for the renderer and the event system. A canvas must be a root object.
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector2.h"
#include "platform/ui/canvas_item.h"

namespace boxer {

class TypeRegistry;

class RectTransform;
class Transform;

class Canvas : public Component {
 public:
  static void Register(TypeRegistry& r);

  /// Canvases with a higher order draw later, so they sit in front.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }

  /// Canvas units to screen pixels.
  float scaleFactor() const;
  /// Size of the canvas in canvas units (the screen size over the scale factor).
  Vector2 size() const;

  /// Lays out the tree and rebuilds the item list; no allocation once warm.
  void Rebuild();
  /// The graphics of the last rebuild, back to front.
  const std::vector<CanvasItem>& items() const { return items_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Visit(Transform& t, const struct Rect& parentRect, float alpha, bool blocks);
  struct Types {
    const struct TypeInfo *rect = nullptr, *group = nullptr, *graphic = nullptr;
  } types_;
  int sortingOrder_ = 0;
  std::vector<CanvasItem> items_;
};

}  // namespace boxer

/*
 * Drives a canvas object's RectTransform to cover the screen, then walks the tree below it to lay
 * out each rectangle and list the graphics to draw. Rebuild sets up the root and clears items_,
 * and Visit refills it parent before child, so later items lie in front. Alpha and raycast
 * blocking are passed down by value, so a group affects its own subtree and not its siblings.
 * Enabling and disabling add the canvas to and remove it from the UiSystem.
 */
#include "platform/ui/canvas.h"

#include "platform/content/reflect.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_info.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace boxer {

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  float s = scaler->ScaleFactor(
      {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  // A screen side of zero makes the scaler's log blend give 0 or NaN. Both fail this test and
  // become 1, so size() has a usable divisor.
  return s > 0 ? s : 1;
}

Vector2 Canvas::size() const {
  return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} /
         scaleFactor();
}

void Canvas::Awake() {
  items_.reserve(64);
}

void Canvas::OnEnable() {
  Engine::Current().System<UiSystem>().Add(*this);
}

void Canvas::OnDisable() {
  Engine::Current().System<UiSystem>().Remove(*this);
}

void Canvas::Rebuild() {
  items_.clear();
  if (!types_.rect) {
    TypeRegistry& r = Engine::Current().types();
    types_ = {r.Find<RectTransform>(), r.Find<CanvasGroup>(), r.Find<Graphic>()};
    if (!types_.rect || !types_.group || !types_.graphic) return;  // toolkit not registered
  }
  auto* root = dynamic_cast<RectTransform*>(&transform());
  if (!root) return;
  float s = scaleFactor();
  // On a 2160x3840 screen with a 1080x1920 reference, s is 2 and sz is 1080x1920. The scale set
  // below brings that back to the full pixel size.
  Vector2 sz = size();
  if (root->anchorMin() != Vector2{0, 0}) root->SetAnchorMin({0, 0});
  if (root->anchorMax() != Vector2{0, 0}) root->SetAnchorMax({0, 0});
  if (root->pivot() != Vector2{0.5f, 0.5f}) root->SetPivot({0.5f, 0.5f});
  root->SetSizeDelta(sz);
  // With the anchors at the corner and the pivot in the middle, the position is the screen's
  // centre in pixels, not in canvas units.
  Vector2 centre{static_cast<float>(Screen::width()) * 0.5f,
                 static_cast<float>(Screen::height()) * 0.5f};
  if (root->anchoredPosition() != centre) root->SetAnchoredPosition(centre);
  if (root->localScale() != Vector3{s, s, 1}) root->SetLocalScale({s, s, 1});
  Visit(*root, Rect{}, 1, true);
}

void Canvas::Visit(Transform& t, const Rect& parentRect, float alpha, bool blocks) {
  GameObject& g = t.gameObject();
  if (!g.activeInHierarchy()) return;
  // Registered type records instead of dynamic_cast: pointer compares, which
  // keeps the pass cheap for hundreds of elements.
  auto* rt = t.typeInfo() == types_.rect ? static_cast<RectTransform*>(&t) : nullptr;
  Rect own{};
  if (rt) {
    // The root was sized by Rebuild. Applying layout to it here would fit it into the empty
    // rectangle that Rebuild passes in.
    if (&t != &transform()) rt->ApplyLayout(parentRect);
    own = rt->rect();
  }
  Graphic* graphic = nullptr;
  for (auto& c : g.components()) {
    if (!c->enabled() || c->isDestroying()) continue;
    const TypeInfo* type = c->typeInfo();
    if (!type) continue;
    if (type == types_.group) {
      auto* group = static_cast<CanvasGroup*>(c.get());
      // A group at 0.5 inside another at 0.5 gives 0.25, while one that ignores its parents gives
      // 0.5.
      alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
      blocks =
          group->ignoreParentGroups() ? group->blocksRaycasts() : blocks && group->blocksRaycasts();
    } else if (!graphic && type->IsA(*types_.graphic)) {
      graphic = static_cast<Graphic*>(c.get());
    }
  }
  // The item is made after the whole component loop, so a group on the same object counts even
  // when it comes after the graphic.
  if (graphic && rt) {
    CanvasItem item;
    item.graphic = Ref<Graphic>(graphic);
    Vector3 w[4];
    rt->GetWorldCorners(w);
    // Starting from a real corner keeps the origin out of the box. All four corners are then
    // folded in, because a rotated rectangle can have its extremes at any of them.
    item.boundsMin = item.boundsMax = {w[0].x, w[0].y};
    for (int i = 0; i < 4; ++i) {
      item.corners[i] = {w[i].x, w[i].y};
      item.boundsMin = {std::min(item.boundsMin.x, w[i].x), std::min(item.boundsMin.y, w[i].y)};
      item.boundsMax = {std::max(item.boundsMax.x, w[i].x), std::max(item.boundsMax.y, w[i].y)};
    }
    item.color = graphic->color();
    item.color.a *= alpha;
    item.raycastTarget = blocks && graphic->raycastTarget();
    items_.push_back(item);
  }
  for (Transform* child : t.children()) Visit(*child, own, alpha, blocks);
}

void Canvas::Register(TypeRegistry& r) {
  RegisterComponent<Canvas>(r, "Canvas").Field("sortingOrder", &Canvas::sortingOrder_);
}

}  // namespace boxer

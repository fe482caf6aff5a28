/*
 * Tracks live canvases and world texts, rebuilds the canvases once per late update and answers hit
 * tests from the result. Layout() drops dead canvases and sorts the rest back to front; ForEachHit
 * walks that order in reverse, so the front-most graphic comes first. Hit tests read the items
 * listed by the last rebuild, which makes them depend on Layout() having run.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/placed_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/world_text.h"

namespace boxer {

UiSystem::UiSystem() {
  canvases_.reserve(8);
  worldTexts_.reserve(256);
}

// Gives the placed-list helpers access to the list index stored in the text itself.
int& UiSystem::PlaceOf(WorldText& t) {
  return t.listIndex_;
}

void UiSystem::Add(WorldText& t) {
  JoinPlaced(worldTexts_, t, PlaceOf);
}

void UiSystem::Remove(WorldText& t) {
  LeavePlaced(worldTexts_, t, PlaceOf);
}

void UiSystem::Add(Canvas& c) {
  Ref<Canvas> r(c);
  // Adding a canvas twice keeps a single entry, so it is rebuilt once per pass.
  if (std::find(canvases_.begin(), canvases_.end(), r) == canvases_.end()) canvases_.push_back(r);
}

void UiSystem::Remove(Canvas& c) {
  Ref<Canvas> r(c);
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), r), canvases_.end());
}

void UiSystem::Layout() {
  // Dead references go first, because the sort and the rebuild below dereference every entry.
  canvases_.erase(
      std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
      canvases_.end());
  // Insertion sort: stable (canvases of one order keep the order they came
  // alive in), allocation-free, and there are only a handful.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j]->sortingOrder() < canvases_[j - 1]->sortingOrder();
         --j)
      std::swap(canvases_[j], canvases_[j - 1]);
  for (const Ref<Canvas>& c : canvases_) c->Rebuild();
}

// Visits the targets under p from front to back until f returns false.
template <class F>
void UiSystem::ForEachHit(Vector2 p, F&& f) {
  for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
    Canvas* canvas = c->Get();
    if (!canvas) continue;
    const std::vector<CanvasItem>& items = canvas->items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->raycastTarget) continue;
      // A cheap bounds test in screen space rejects most misses before the inverse transform. The
      // exact test below is still needed, since a rotated element does not fill its bounds.
      if (p.x < it->boundsMin.x || p.y < it->boundsMin.y || p.x > it->boundsMax.x ||
          p.y > it->boundsMax.y)
        continue;
      Graphic* g = it->graphic.Get();
      // The graphic may have been destroyed or disabled since the items were listed.
      if (!g || !g->isActiveAndEnabled()) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt) continue;
      Vector3 local = rt->InverseTransformPoint({p.x, p.y, 0});
      Vector2 l{local.x, local.y};
      if (!rt->rect().Contains(l) || !g->HitLocal(l)) continue;
      if (!f(g)) return;
    }
  }
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) {
  Graphic* hit = nullptr;
  ForEachHit(screenPoint, [&](Graphic* g) {
    hit = g;
    // Returning false stops the walk at the first, front-most hit.
    return false;
  });
  return hit;
}

void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out) {
  ForEachHit(screenPoint, [&](Graphic* g) {
    out.push_back(g);
    return true;
  });
}

}  // namespace boxer

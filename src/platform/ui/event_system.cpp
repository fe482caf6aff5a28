/*
 * Replays the frame's input events in order and turns them into handler calls on screen elements.
 * Process hit-tests the pointer position, then passes the result to hover, press, drag and release
 * steps that share pointer_, the data each pointer handler receives. HandlerOf picks the receiver
 * by walking up from the hit object, and Send makes the calls. Press records the press and drag
 * targets that Drag and Release rely on until the pointer goes up.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace boxer {

namespace {

// Handlers collected before any is called, so a handler that adds or removes
// components cannot upset the walk. Calls never nest, so one buffer serves.
std::vector<Ref<Component>>& Scratch() {
  static thread_local std::vector<Ref<Component>> s = [] {
    std::vector<Ref<Component>> v;
    v.reserve(16);
    return v;
  }();
  return s;
}

template <class H>
bool Has(const GameObject& g) {
  for (auto& c : g.components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

/// The object itself or its nearest ancestor with an H, or null.
template <class H>
GameObject* HandlerOf(GameObject* g) {
  for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
    if (Has<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

/// Calls fn on every live H of g.
template <class H, class Fn>
void Send(GameObject* g, Fn&& fn) {
  if (!g) return;
  auto& list = Scratch();
  // Entries from base on belong to this call and are dropped at the end, which keeps the buffer's
  // capacity. The loop below goes by index, so it would survive the buffer growing.
  size_t base = list.size();
  for (auto& c : g->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) list.emplace_back(c.get());
  // Each component is resolved and tested again, since a handler called just before may have
  // destroyed or disabled it.
  for (size_t i = base; i < list.size(); ++i)
    if (Component* c = list[i].Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  list.resize(base);
}

}  // namespace

EventSystem::EventSystem() {
  hovered_.reserve(16);
  nextHover_.reserve(16);
}

float EventSystem::dragThresholdPixels() const {
  // There are 25.4 mm to an inch, so 1.5 mm at 254 dpi is 15 pixels.
  return dragThresholdMm_ / 25.4f * Screen::dpi();
}

GameObject* EventSystem::hovered() const {
  return pointer_.pointerEnter.Get();
}

void EventSystem::OnInput() {
  InputSystem* input = Engine::Current().FindSystem<InputSystem>();
  if (!input) return;
  // Makes the first hit test of this frame lay the canvases out again. A frame without pointer
  // events does no layout here.
  laidOut_ = false;
  for (const InputEvent& e : input->frameEvents()) Process(e);
}

GameObject* EventSystem::HitAt(Vector2 p) {
  UiSystem& ui = Engine::Current().System<UiSystem>();
  // The layout of the last frame's end is what was on screen, but objects made
  // or loaded since have none yet; one pass per frame brings them in.
  if (!laidOut_) {
    ui.Layout();
    laidOut_ = true;
  }
  Graphic* g = ui.Raycast(p);
  return g ? &g->gameObject() : nullptr;
}

void EventSystem::Process(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: {
      // Taken before position is overwritten, as the delta is measured from the previous event.
      pointer_.delta = e.position - pointer_.position;
      pointer_.position = e.position;
      GameObject* hit = HitAt(e.position);
      // Hover is updated before the press, so an element gets its enter before its down.
      UpdateHover(hit);
      Press(hit);
      break;
    }
    case InputEvent::Kind::PointerMove: {
      pointer_.delta = e.position - pointer_.position;
      pointer_.position = e.position;
      UpdateHover(HitAt(e.position));
      if (held_) Drag();
      break;
    }
    case InputEvent::Kind::PointerUp: {
      pointer_.delta = e.position - pointer_.position;
      pointer_.position = e.position;
      // Movement that arrives with the release is delivered as a drag first, so the end of the
      // drag is sent with the final position already handled.
      if (held_ && pointer_.delta.SqrMagnitude() > 0) Drag();
      GameObject* hit = HitAt(e.position);
      // Releasing before the hover update sends up and click ahead of any exit or enter caused by
      // the same event.
      Release(hit);
      UpdateHover(hit);
      break;
    }
    case InputEvent::Kind::KeyDown: {
      MoveEvent m;
      if (e.key == "Left")
        m = {MoveDirection::Left, {-1, 0}};
      else if (e.key == "Right")
        m = {MoveDirection::Right, {1, 0}};
      else if (e.key == "Up")
        m = {MoveDirection::Up, {0, 1}};
      else if (e.key == "Down")
        m = {MoveDirection::Down, {0, -1}};
      else
        break;
      // With nothing selected, HandlerOf returns null and Send does nothing.
      Send<MoveHandler>(HandlerOf<MoveHandler>(selected_.Get()),
                        [&](MoveHandler& h) { h.OnMove(m); });
      break;
    }
    case InputEvent::Kind::KeyUp:
      break;
  }
}

void EventSystem::UpdateHover(GameObject* hit) {
  // Holds the hit object and all its ancestors, innermost first. Moving between two buttons in one
  // panel therefore exits one button and enters the other, while the panel stays hovered.
  nextHover_.clear();
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    nextHover_.emplace_back(&t->gameObject());
  auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  // Exits go innermost first, enters outermost first, as the pointer crosses
  // the nested rectangles.
  for (const Ref<GameObject>& g : hovered_)
    if (!contains(nextHover_, g))
      Send<PointerExitHandler>(g.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(pointer_); });
  // Switched between the two loops, so exit handlers still see the old element in pointerEnter and
  // enter handlers see the new one.
  pointer_.pointerEnter = Ref<GameObject>(hit);
  for (auto it = nextHover_.rbegin(); it != nextHover_.rend(); ++it)
    if (!contains(hovered_, *it))
      Send<PointerEnterHandler>(it->Get(),
                                [&](PointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
  // Swapping instead of copying lets both vectors keep their storage for the next event.
  hovered_.swap(nextHover_);
}

void EventSystem::Press(GameObject* hit) {
  held_ = true;
  pointer_.pressPosition = pointer_.position;
  pointer_.dragging = false;
  GameObject* press = HandlerOf<PointerDownHandler>(hit);
  // An element that handles clicks but not downs must still be recorded as pressed, or Release
  // could not match the click to it.
  if (!press) press = HandlerOf<PointerClickHandler>(hit);
  double now = Engine::Current().time().unscaledTime;
  // The gap is measured from the previous press, in unscaled time. Presses on one element at 1.0,
  // 1.2 and 1.6 seconds count 1, 2 and 1.
  if (press && Ref<GameObject>(press) == lastPress_ && now - pointer_.clickTime < kMultiClickTime)
    ++pointer_.clickCount;
  else
    pointer_.clickCount = 1;
  pointer_.clickTime = now;
  lastPress_ = Ref<GameObject>(press);
  pointer_.pointerPress = Ref<GameObject>(press);
  // Looked up apart from the press target, so a button inside a draggable list can take the press
  // while the list takes the drag.
  pointer_.pointerDrag = Ref<GameObject>(HandlerOf<DragHandler>(hit));
  // A press that finds no handler clears the selection.
  selected_ = Ref<GameObject>(press);
  Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Drag() {
  GameObject* target = pointer_.pointerDrag.Get();
  if (!target) return;
  if (!pointer_.dragging) {
    float threshold = dragThresholdPixels();
    // Squared lengths avoid a square root. With a threshold of 15 pixels, a move of (9, 12) gives
    // 225 against 225 and starts the drag. Once dragging is set, the distance is no longer tested.
    if ((pointer_.position - pointer_.pressPosition).SqrMagnitude() < threshold * threshold) return;
    pointer_.dragging = true;
    Send<BeginDragHandler>(target, [&](BeginDragHandler& h) { h.OnBeginDrag(pointer_); });
  }
  Send<DragHandler>(target, [&](DragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(GameObject* hit) {
  // A release with no press before it sends nothing.
  if (!held_) return;
  held_ = false;
  GameObject* press = pointer_.pointerPress.Get();
  Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(pointer_); });
  GameObject* clickUnder = HandlerOf<PointerClickHandler>(hit);
  // The click needs the nearest click handler under the pointer to be the pressed object itself,
  // so sliding off before release cancels it.
  if (press && clickUnder == press)
    Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(pointer_); });
  if (pointer_.dragging)
    Send<EndDragHandler>(pointer_.pointerDrag.Get(),
                         [&](EndDragHandler& h) { h.OnEndDrag(pointer_); });
  // Cleared after all the calls above, so up, click and end-drag handlers can still tell a drag
  // from a plain press.
  pointer_.dragging = false;
  pointer_.pointerPress.Reset();
  pointer_.pointerDrag.Reset();
}

}  // namespace boxer

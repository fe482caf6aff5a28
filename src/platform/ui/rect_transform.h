#pragma once
/// The layout transform of a screen element: a rectangle placed inside its
/// parent's rectangle by anchors (fractions of the parent's size), a pivot
/// (fraction of its own size), an anchored position (pivot offset from the
/// anchor point, in canvas units) and a size delta (size beyond the anchors'
/// span). Its local position follows from these; writing the local position
/// directly moves the anchored position with it.
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect.h"

namespace boxer {

class TypeRegistry;

class RectTransform : public Transform {
 public:
  static void Register(TypeRegistry& r);

  RectTransform() = default;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  /// Fraction of the own rectangle that the local position stands for; (0.5, 0.5) is the centre.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  /// Offset of the pivot from the anchor reference point, in canvas units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  /// Size beyond the span of the anchors; the whole size when the anchors meet.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);

  /// The rectangle in this transform's local space (origin at the pivot).
  Rect rect() const;
  /// The rectangle of the parent this one is laid out in: the parent's rect, or
  /// an empty rectangle at the origin for a root.
  Rect parentRect() const;
  /// Sets sizeDelta so the rectangle has this width (axis 0) or height (axis 1).
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;

  /// Re-derives the local position from the layout values against parent, the
  /// parent's rect (the canvas pass hands it down so no lookup repeats).
  void ApplyLayout(const Rect& parent);
  /// As ApplyLayout with the parent's rect looked up.
  void ApplyLayout() { ApplyLayout(parentRect()); }

 private:
  Vector2 AnchorReference(const Rect& parent) const;
  /// Picks up a local position written by someone else into the anchored position.
  void SyncFromLocal(const Rect& parent) const;
  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchored_;
  mutable Vector3 written_;  // the local position last derived from the layout
};

}  // namespace boxer

/*
 * Converts between the layout values and the local position inherited from Transform. Sizes are
 * worked out on demand, with rect() asking the parent for its own rect() when the anchors are
 * apart. The position is held twice, as anchored_ and as the local position, and written_
 * remembers the local position on which both last agreed. A difference in x or y therefore means
 * the transform was moved directly, and that move has to be folded into anchored_ before an anchor
 * or the pivot changes.
 */
#include "platform/ui/rect_transform.h"

#include "platform/content/reflect.h"

namespace boxer {

Rect RectTransform::parentRect() const {
  // A parent that is a plain Transform has no size to offer, so it gives the same empty rectangle
  // as no parent.
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  // Anchors that meet do not depend on the parent, which spares the walk up.
  if (anchorMin_ != anchorMax_) {
    Rect p = parentRect();
    // Anchors 0 and 1 across a parent 800 wide with a size delta of -20 give a width of 780; a
    // pivot of 0.5 then puts the left edge at -390.
    size += Vector2::Scale(anchorMax_ - anchorMin_, p.size());
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 lo = parent.min() + Vector2::Scale(parent.size(), anchorMin_);
  Vector2 hi = parent.min() + Vector2::Scale(parent.size(), anchorMax_);
  // With a parent from -400 to 400, anchors 0.25 and 0.75 give -200 and 200; a pivot of 1 picks
  // 200, and 0.5 picks 0.
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::SyncFromLocal(const Rect& parent) const {
  Vector3 lp = localPosition();
  if (lp.x != written_.x || lp.y != written_.y) {
    Vector2 ref = AnchorReference(parent);
    anchored_ = {lp.x - ref.x, lp.y - ref.y};
  }
  written_ = lp;
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 lp = localPosition();
  if (lp.x != written_.x || lp.y != written_.y) SyncFromLocal(parentRect());
  return anchored_;
}

void RectTransform::ApplyLayout(const Rect& parent) {
  SyncFromLocal(parent);
  Vector2 ref = AnchorReference(parent);
  Vector3 lp = localPosition();
  // z is carried over, because the layout governs only x and y.
  Vector3 want{ref.x + anchored_.x, ref.y + anchored_.y, lp.z};
  if (want.x != lp.x || want.y != lp.y) SetLocalPosition(want);
  written_ = want;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Rect parent = parentRect();
  SyncFromLocal(parent);
  anchored_ = v;
  Vector2 ref = AnchorReference(parent);
  Vector3 lp = localPosition();
  Vector3 want{ref.x + v.x, ref.y + v.y, lp.z};
  if (want.x != lp.x || want.y != lp.y) SetLocalPosition(want);
  written_ = want;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchoredPosition();  // keep the anchored position across the change
  anchorMin_ = v;
  ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  anchoredPosition();
  anchorMax_ = v;
  ApplyLayout();
}

void RectTransform::SetPivot(Vector2 v) {
  anchoredPosition();
  pivot_ = v;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  // The local position stays valid, as it depends on the anchors, the pivot and the parent but not
  // on the element's own size.
  sizeDelta_ = v;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect p = parentRect();
  // Inverts the sum in rect(): a width of 300 with anchors spanning half of an 800 wide parent
  // needs a size delta of -100.
  if (axis == 0)
    sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * p.width;
  else
    sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * p.height;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  // An affine map: one corner plus the two edge vectors, which is far cheaper
  // than four full point transforms when hundreds of elements are laid out.
  const Matrix4x4& m = localToWorldMatrix();
  Vector3 ax{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, ay{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
  Vector3 o{m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  Vector3 lo = o + ax * r.x + ay * r.y;
  Vector3 w = ax * r.width, h = ay * r.height;
  out[0] = lo;
  out[1] = lo + h;
  out[2] = lo + w + h;
  out[3] = lo + w;
}

void RectTransform::Register(TypeRegistry& r) {
  // Anchors and pivot come before the anchored position so a copy places
  // itself against the right reference point.
  RegisterComponent<RectTransform, Transform>(r, "RectTransform")
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition,
                &RectTransform::SetAnchoredPosition);
}

}  // namespace boxer

#pragma once
/// Position, rotation and scale of an object, local to its parent, and the
/// object's place in the hierarchy. Every object has exactly one.
#include <algorithm>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace boxer {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  /// Local rotation as Euler angles in degrees, each in [0, 360).
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  /// World scale, ignoring any skew from rotated non-uniform parents.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  /// Rotates by Euler angles in degrees, about the object's own axes (Self) or the world's.
  void Rotate(Vector3 eulerDeg, Space space = Space::Self);
  void Translate(Vector3 delta, Space space = Space::Self);

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
  /// A null parent makes the object a root. Refuses (returns false) a cycle.
  bool SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Room for more children beyond those it has, made at load so that
  /// parenting copies under it in play does not grow the list.
  void ReserveChildren(int more) { children_.reserve(children_.size() + std::max(0, more)); }
  /// Child by index in sibling order, or null when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  /// The direct child with this exact name, or a slash-separated path of names.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform& ancestor) const;

  /// Bumped whenever this transform's world pose may have changed (own write or
  /// an ancestor's); physics uses it to notice teleports.
  uint64_t worldVersion() const { return worldVersion_; }
  /// Asks for a note in the engine's move log at this transform's next move
  /// (its own or an ancestor's), so a module can leave it unlooked at till then.
  void WatchNextMove() { watched_ = true; }

 private:
  void MarkDirty();
  /// Links under newParent without callbacks or scene moves (copies being placed).
  void Link(Transform* newParent, bool worldPositionStays);
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_;
  mutable bool worldDirty_ = true;
  bool watched_ = false;
  uint64_t worldVersion_ = 1;
  friend class GameObject;
  friend class Scene;
  friend class ObjectCopier;
  friend class ObjectPool;
};

}  // namespace boxer

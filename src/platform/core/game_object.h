#pragma once
/// An object of a scene: a name, a tag, a layer, an active flag, a Transform and
/// its components, which it owns. Create objects through GameObject::Create or
/// the content loader; destroy them through Destroy.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace boxer {

class Scene;
struct TypeInfo;

class GameObject : public Object {
 public:
  /// Makes a new active object at the origin of the active scene. Valid this frame.
  static GameObject* Create(std::string name = "GameObject");
  /// Makes a new object in scene (used by loaders; no callbacks until activated there).
  static GameObject* CreateIn(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

  bool activeSelf() const { return activeSelf_; }
  /// Active here and in every ancestor.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation runs Awake (first time) and OnEnable down the tree; deactivation
  /// runs OnDisable and stops every routine of the tree's components.
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  /// Destroy was called; the object goes at the end of the frame (or after its delay).
  bool isDestroyRequested() const { return destroyRequested_; }
  /// Torn down (OnDestroy ran); deleted before the next frame.
  bool isDestroying() const { return destroying_; }

  /// Swaps in a transform of a derived type (a RectTransform). Only on a new object,
  /// before it has a parent or children.
  void ReplaceTransform(std::unique_ptr<Transform> t);

  /// Adds a new component of type T; Awake and OnEnable run at once on an active object.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>(), typeid(T)));
  }
  /// Adds a component of a registered type.
  Component* AddComponent(const TypeInfo& type);

  /// The first component that is a T (exact type or derived), or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  }
  /// Searches this object, then its descendants depth first; inactive objects
  /// are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// Searches this object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Child object by index, or null.
  GameObject* GetChild(int index) const {
    Transform* t = transform_->GetChild(index);
    return t ? &t->gameObject() : nullptr;
  }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class ObjectCopier;
  friend class ObjectPool;
  GameObject(Scene& scene, std::string name);
  Component* Attach(std::unique_ptr<Component> c, std::type_index type);
  void OnParentChanged(bool wasActiveInHierarchy);
  void RefreshActive(bool runCallbacks);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy_) GetComponents(out);
    for (Transform* c : transform_->children())
      c->gameObject().CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once the object joins a live scene
  bool destroyRequested_ = false;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Has every component of g and below it, active or not, size its buffers
/// (Component::Preallocate): done at load, so that what is first switched on
/// in play allocates nothing.
void PreallocateTree(GameObject& g);

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace boxer

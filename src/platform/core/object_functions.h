#pragma once
/// Making, copying, finding and destroying objects in the current engine.
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace boxer {

/// Copies original (a scene object or a template) with all its components and
/// field values. References into the copied tree are remapped to the copies;
/// others are kept. The copy is named "<name>(Clone)", placed under parent
/// (keeping its local pose) or at the root of the active scene, and its
/// Awake/OnEnable run inside this call. Valid this frame.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
/// As above, placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
/// Copies the object of a component and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  const Component& c = component;
  GameObject* copy = Instantiate(c.gameObject(), parent);
  const auto& src = c.gameObject().components();
  for (size_t i = 0; i < src.size(); ++i)
    if (src[i].get() == &c) return static_cast<T*>(copy->components()[i].get());
  return nullptr;
}

/// Destroys the object (with its children) at the end of the frame, or after
/// delay seconds of scaled time. OnDisable and OnDestroy run first.
void Destroy(GameObject& object, float delay = 0);
/// Removes the component at the end of the frame.
void Destroy(Component& component);
/// Destroys at once. Never call it on the object whose callback is running.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
/// Moves the object's root to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& object);
/// An active object with exactly this name in the active or persistent scene, or null.
GameObject* FindObject(std::string_view name);

}  // namespace boxer

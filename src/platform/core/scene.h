#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/engine_system.h"

namespace boxer {

class GameObject;

enum class SceneKind {
  Level,       // the active scene, built from a scene file
  Persistent,  // objects that survive scene loads
  Templates,   // template objects loaded from files: never run callbacks
  Staging,     // objects being built by a loader or a copy: no callbacks yet
};

/// Owns its objects. Only Level and Persistent scenes run callbacks.
class Scene {
 public:
  Scene(SceneKind kind, std::string name, std::string path = {}, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneKind kind() const { return kind_; }
  bool isLive() const { return kind_ == SceneKind::Level || kind_ == SceneKind::Persistent; }
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }

  /// Every object, in creation order (destroyed ones leave at the end of the frame).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> GetRootGameObjects() const;

  /// The module state of type X for this scene, made on first use.
  template <class X>
  X& Extension() {
    if (X* x = FindExtension<X>()) return *x;
    extensions_.emplace_back(&typeid(X), std::make_unique<X>(*this));
    return static_cast<X&>(*extensions_.back().second);
  }
  template <class X>
  X* FindExtension() const {
    // By address first, as the engine finds its modules: unequal type
    // records compare their names.
    for (auto& [t, e] : extensions_)
      if (t == &typeid(X)) return static_cast<X*>(e.get());
    for (auto& [t, e] : extensions_)
      if (*t == typeid(X)) return static_cast<X*>(e.get());
    return nullptr;
  }
  /// Moves root and its descendants here from their scene (no callbacks run).
  void Adopt(GameObject& root);
  /// Moves every root of roots, with its descendants, in one pass over each source.
  void Adopt(const std::vector<GameObject*>& roots);

 private:
  friend class GameObject;
  friend class Engine;
  std::unique_ptr<GameObject> Release(GameObject& object);
  void RemoveDestroyed();

  SceneKind kind_;
  std::string name_, path_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Torn down since the last removal: what RemoveDestroyed removes, found
  // without a look into every object.
  std::vector<GameObject*> dying_;
  std::vector<std::pair<const std::type_info*, std::unique_ptr<SceneExtension>>> extensions_;
};

}  // namespace boxer

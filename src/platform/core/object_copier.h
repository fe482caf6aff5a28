#pragma once
#include <memory>
#include <vector>

#include "platform/core/copy_context.h"

namespace boxer {

class Component;
class GameObject;
class Scene;
class Transform;

/// Copies object trees through the type registry: every registered field of
/// every component, references remapped through a CopyContext.
class ObjectCopier {
 public:
  /// Copies original's tree into scene (usually the staging scene). The copy
  /// gets no callbacks; the caller moves it into a live scene and wakes it.
  static GameObject* CopyTree(const GameObject& original, Scene& scene);
  /// Moves a copy made by CopyTree into its place: under parent (keeping its
  /// local pose unless worldPositionStays) or at the root of target, then wakes
  /// it when target is live.
  static void Place(GameObject& copy, Scene& target, Transform* parent, bool worldPositionStays);

 private:
  struct Pair {
    const Component* from;
    Component* to;
  };
  static GameObject* CopyNode(const GameObject& src, Scene& scene, Transform* parent,
                              CopyContext& ctx, std::vector<Pair>& pairs);
};

}  // namespace boxer

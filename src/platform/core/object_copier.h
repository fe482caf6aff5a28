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
  /// A component of the original and its counterpart in the copy.
  struct Pair {
    const Component* from;
    Component* to;
  };

  /// Copies original's tree into scene (usually the staging scene). The copy
  /// gets no callbacks; the caller moves it into a live scene and wakes it.
  static GameObject* CopyTree(const GameObject& original, Scene& scene);
  /// Moves a copy made by CopyTree into its place: under parent (keeping its
  /// local pose unless worldPositionStays) or at the root of target, then wakes
  /// it when target is live.
  static void Place(GameObject& copy, Scene& target, Transform* parent, bool worldPositionStays);

  /// True when copy's tree has original's shape: the same children, and on
  /// each object components of the same types in the same order.
  static bool SameShape(const GameObject& original, const GameObject& copy);
  /// Copies original's names, tags, layers, active flags, local poses,
  /// enabled flags and registered fields onto copy, a tree of the same shape,
  /// references remapped; the names are the template's (the root's gets no
  /// "(Clone)"). ctx and pairs are scratch space, kept by the caller so that
  /// their memory is reused.
  static void CopyOnto(const GameObject& original, GameObject& copy, CopyContext& ctx,
                       std::vector<Pair>& pairs);

 private:
  static GameObject* CopyNode(const GameObject& src, Scene& scene, Transform* parent,
                              CopyContext& ctx, std::vector<Pair>& pairs);
  static void MapNode(const GameObject& src, GameObject& dst, CopyContext& ctx,
                      std::vector<Pair>& pairs);
  static void CopyFields(const std::vector<Pair>& pairs, CopyContext& ctx);
};

}  // namespace boxer

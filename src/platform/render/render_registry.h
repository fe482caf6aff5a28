#pragma once
/// The components the renderer draws or lights with, listed from OnEnable to
/// OnDisable (a destroyed component is disabled first), so a frame's
/// gathering visits these alone and never walks the scenes' objects. Kept in
/// the order they joined: a leaver leaves a hole until the list is compacted.
///
/// Beside each entry the renderer keeps what culling needs (the world box of a
/// mesh and the transform version it was taken at), in one dense array: a mesh
/// outside the view costs a look at its transform's version, not a walk
/// through its component, object and materials.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/math/vector3.h"

namespace boxer {

class Component;
class GpuMesh;
class Transform;

class RenderRegistry : public EngineSystem {
 public:
  enum class Kind : uint8_t { Mesh, Sprite, Line, Particles, Light, Settings };
  struct Entry {
    Component* component;  // null: a hole left by a leaver
    Transform* transform;  // the component's, for its version without a walk
    Kind kind;
  };
  /// A mesh's culling record, the renderer's to fill; version 0 is unfilled.
  struct MeshBounds {
    uint64_t version = 0;
    const GpuMesh* mesh = nullptr;
    Vector3 centre, half;  // world box
    float radius = 0;      // of the world box
    float stretch = 1;     // the most the transform lengthens a direction of the shape
    bool castShadows = false;
  };

  RenderRegistry();

  /// Lists c; index is where the component keeps its place (-1 while unlisted).
  void Add(Component& c, Kind kind, int& index);
  void Remove(int& index);
  /// The registry of the current engine (made on first use).
  static RenderRegistry& Current();

  /// Closes the holes, keeping the order (between frames, never in a visit).
  void Compact();
  /// Unfills every culling record (the meshes they point at are gone).
  void ForgetBounds();
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<MeshBounds>& bounds() { return bounds_; }
  size_t count() const { return entries_.size() - holes_; }

 private:
  std::vector<Entry> entries_;
  std::vector<MeshBounds> bounds_;
  std::vector<int*> places_;  // each entry's index in its component
  size_t holes_ = 0;
};

}  // namespace boxer

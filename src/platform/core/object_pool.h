#pragma once
/// Copies of template objects made ahead, at load, and used again: an effect
/// spawned in play (a label, a burst, a pop-up) then costs no allocation.
///
/// A copy taken from a pool is what Instantiate would have made: the
/// template's fields, names, tags, layers, active flags and local poses are
/// copied onto it again, its objects and components get new identities, and
/// Awake, OnEnable and Start run as on a new copy. Destroy on a taken copy's
/// root parks it instead of freeing it: OnDisable and OnDestroy run, its
/// routines and delayed calls end, and every handle to it reads empty from
/// then on, as after a real destroy; the next take never answers to an old
/// handle. State a component keeps outside its registered fields is not
/// copied again: it must be set in Awake, OnEnable or Start, as a new copy
/// would need anyway. A copy whose tree changed in use (a child or a
/// component added or removed) is destroyed rather than parked.
#include <vector>

#include "platform/core/copy_context.h"
#include "platform/core/engine_system.h"
#include "platform/core/object_copier.h"
#include "platform/core/object_id.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace boxer {

class GameObject;
class Scene;
class Transform;

/// The pools of one live scene; they go with it.
class ObjectPool : public SceneExtension {
 public:
  explicit ObjectPool(Scene& scene);

  /// Makes parked copies of original until count of them wait (at load).
  void Warm(const GameObject& original, int count);
  /// A copy of original placed under parent (its local pose kept) or at the
  /// scene's root, awake; a parked one when there is one, else a new one (the
  /// pool grows). Valid this frame.
  GameObject* Take(const GameObject& original, Transform* parent);
  /// As above, at a world position and rotation, set before Awake runs.
  GameObject* Take(const GameObject& original, Vector3 position, Quaternion rotation,
                   Transform* parent);
  /// Parks copy, a root that Destroy reached, when it came from this pool and
  /// kept its shape; false when it must be destroyed instead.
  bool Park(GameObject& copy);

  /// Parked copies of original waiting to be taken.
  int parkedCount(const GameObject& original) const;

 private:
  struct Entry {
    ObjectId original;
    ObjectId copy;
    bool parked = false;
  };
  GameObject* Place(const GameObject& original, const Vector3* position, const Quaternion* rotation,
                    Transform* parent);
  GameObject* Unpark(const GameObject& original);
  GameObject* MakeCopy(const GameObject& original, bool parked);
  void Retire(GameObject& g);

  Scene& scene_;
  std::vector<Entry> entries_;
  CopyContext ctx_;  // kept, so that copying again reuses its memory
  std::vector<ObjectCopier::Pair> pairs_;
};

/// Makes parked copies of original in the active scene until count of them wait.
void WarmPool(const GameObject& original, int count);
/// A copy of original from the pool of the scene it joins (parent's, or the
/// active one): Instantiate without allocation once the pool is warm.
GameObject* Spawn(const GameObject& original, Transform* parent = nullptr);
/// As above, at a world position and rotation.
GameObject* Spawn(const GameObject& original, Vector3 position, Quaternion rotation,
                  Transform* parent = nullptr);

}  // namespace boxer

/*
 * Free functions over the current engine. Both Instantiate forms build the copy in the staging
 * scene, rename it there, and place it in the parent's scene or, without a parent, the active one.
 * Destruction is passed straight to the engine.
 */
#include "platform/core/object_functions.h"

#include "platform/core/engine.h"
#include "platform/core/object_copier.h"
#include "platform/core/scene.h"

namespace boxer {

// The copy keeps its local pose, so under a parent it stands relative to that parent.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  Engine& e = Engine::Current();
  GameObject* copy = ObjectCopier::CopyTree(original, e.scenes().staging());
  copy->SetName(copy->name() + "(Clone)");
  Scene& target = parent ? parent->gameObject().scene() : e.scenes().activeScene();
  ObjectCopier::Place(*copy, target, parent, false);
  return copy;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  Engine& e = Engine::Current();
  GameObject* copy = ObjectCopier::CopyTree(original, e.scenes().staging());
  copy->SetName(copy->name() + "(Clone)");
  // Pose before waking, so Awake sees where the copy stands.
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  Scene& target = parent ? parent->gameObject().scene() : e.scenes().activeScene();
  // Passing true keeps the world pose set above: a copy posed at x = 5 under an unrotated,
  // unscaled parent at x = 2 stays at 5, with local x = 3.
  ObjectCopier::Place(*copy, target, parent, true);
  return copy;
}

void Destroy(GameObject& object, float delay) {
  Engine::Current().Destroy(object, delay);
}
void Destroy(Component& component) {
  Engine::Current().Destroy(component);
}
void DestroyImmediate(GameObject& object) {
  Engine::Current().DestroyImmediate(object);
}
void DestroyImmediate(Component& component) {
  Engine::Current().DestroyImmediate(component);
}

// Moves the whole tree from its root, since a child shares its parent's scene.
void DontDestroyOnLoad(GameObject& object) {
  Engine::Current().scenes().persistentScene().Adopt(object.transform().root()->gameObject());
}

// Searches the active scene before the persistent one and returns the first match, so a duplicate
// name in the active scene wins. Inactive objects and those awaiting destruction are passed over.
GameObject* FindObject(std::string_view name) {
  SceneManager& sm = Engine::Current().scenes();
  for (Scene* s : {&sm.activeScene(), &sm.persistentScene()})
    for (auto& o : s->objects())
      if (o->activeInHierarchy() && !o->isDestroyRequested() && o->name() == name) return o.get();
  return nullptr;
}

}  // namespace boxer

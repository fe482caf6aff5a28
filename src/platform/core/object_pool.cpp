/*
 * Keeps copies of templates for reuse in one scene, each entry tying a template's id to a copy's
 * id and a parked flag. Spawn picks the scene's pool and Take goes through Place, which gets a
 * parked copy from Unpark or a new one from MakeCopy, then poses, links and wakes it. Park is the
 * way back: Retire ends the use and renews the ids, so the entry must then record the copy's new
 * id.
 */
#include "platform/core/object_pool.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace boxer {

namespace {
// A scene holds a few kinds of pooled effect, each a few dozen deep.
constexpr size_t kEntriesReserved = 256;
constexpr size_t kPairsReserved = 256;
}  // namespace

ObjectPool::ObjectPool(Scene& scene) : scene_(scene) {
  entries_.reserve(kEntriesReserved);
  pairs_.reserve(kPairsReserved);
  ctx_.Reserve(2 * kPairsReserved);  // every object and component of a copied tree
}

// Builds the copy in the staging scene before this scene adopts it, and does not wake it: Place
// does that once the pose is set.
GameObject* ObjectPool::MakeCopy(const GameObject& original, bool parked) {
  Engine& e = Engine::Current();
  GameObject* copy = ObjectCopier::CopyTree(original, e.scenes().staging());
  copy->name_ += "(Clone)";
  if (parked) copy->activeSelf_ = false;
  scene_.Adopt(*copy);
  // A slot whose copy was destroyed for real serves again.
  for (Entry& entry : entries_)
    if (!e.objects().Get(entry.copy)) {
      // The slot may have served another template, so both ids are overwritten.
      entry = {original.id(), copy->id(), parked};
      return copy;
    }
  entries_.push_back({original.id(), copy->id(), parked});
  return copy;
}

// Counts once, then adds the shortfall: with 2 parked and a count of 5 it makes 3, and with 5 or
// more parked it makes none.
void ObjectPool::Warm(const GameObject& original, int count) {
  for (int n = parkedCount(original); n < count; ++n) PreallocateTree(*MakeCopy(original, true));
}

int ObjectPool::parkedCount(const GameObject& original) const {
  ObjectTable& table = Engine::Current().objects();
  int n = 0;
  for (const Entry& entry : entries_)
    if (entry.parked && entry.original == original.id() && table.Get(entry.copy)) ++n;
  return n;
}

GameObject* ObjectPool::Unpark(const GameObject& original) {
  ObjectTable& table = Engine::Current().objects();
  for (Entry& entry : entries_) {
    if (!entry.parked || entry.original != original.id()) continue;
    auto* copy = static_cast<GameObject*>(table.Get(entry.copy));
    if (!copy) continue;
    // The template itself may have changed shape since (a part removed).
    if (!ObjectCopier::SameShape(original, *copy)) {
      // The id may still resolve until the destroy takes effect; clearing the flag keeps later
      // takes and parkedCount off this copy meanwhile.
      entry.parked = false;
      Engine::Current().Destroy(*copy);
      continue;
    }
    entry.parked = false;
    ObjectCopier::CopyOnto(original, *copy, ctx_, pairs_);
    // CopyOnto has put the template's own name back, so the suffix is added once per use and does
    // not pile up.
    copy->name_ += "(Clone)";
    return copy;
  }
  return nullptr;
}

GameObject* ObjectPool::Place(const GameObject& original, const Vector3* position,
                              const Quaternion* rotation, Transform* parent) {
  GameObject* copy = Unpark(original);
  if (!copy) copy = MakeCopy(original, false);
  if (position) copy->transform().SetPosition(*position);
  if (rotation) copy->transform().SetRotation(*rotation);
  // A given world pose was set while the copy had no parent and must survive the link; without
  // one, the local pose is kept instead.
  if (parent) copy->transform().Link(parent, position != nullptr);
  Engine::Current().WakeTree(*copy);
  return copy;
}

GameObject* ObjectPool::Take(const GameObject& original, Transform* parent) {
  return Place(original, nullptr, nullptr, parent);
}

GameObject* ObjectPool::Take(const GameObject& original, Vector3 position, Quaternion rotation,
                             Transform* parent) {
  return Place(original, &position, &rotation, parent);
}

void ObjectPool::Retire(GameObject& g) {
  Engine& e = Engine::Current();
  ObjectTable& table = e.objects();
  for (auto& owned : g.components_) {
    Component& c = *owned;
    if (c.awoken_ && !c.destroying_) c.OnDestroy();
    // Must come before Renew: freeing a routine finds its owner by the old id to move routineHead_
    // on, and would otherwise leave it at a freed slot.
    e.routines().StopAll(c);
    e.delayedCalls().Cancel(c);
    e.Unlist(c);
    // With these cleared, the next WakeTree treats the component as new and its start-up callbacks
    // run again.
    c.awoken_ = c.started_ = c.enabledCalled_ = c.destroyRequested_ = false;
    c.id_ = table.Renew(c.id_);
  }
  g.destroyRequested_ = false;
  g.id_ = table.Renew(g.id_);
  for (Transform* child : g.transform().children()) Retire(child->gameObject());
}

bool ObjectPool::Park(GameObject& copy) {
  Entry* entry = nullptr;
  for (Entry& e : entries_)
    if (!e.parked && e.copy == copy.id()) entry = &e;
  if (!entry) return false;
  Engine& e = Engine::Current();
  // These checks come before any change, so a false return leaves the copy as it was for the
  // caller to destroy.
  auto* original = static_cast<const GameObject*>(e.objects().Get(entry->original));
  if (&copy.scene() != &scene_ || !original || !ObjectCopier::SameShape(*original, copy))
    return false;
  // As a destroy would: OnDisable down the tree (which ends its routines), then
  // OnDestroy; the new identities leave every handle to this use empty.
  copy.SetActive(false);
  Retire(copy);
  if (copy.transform().parent()) copy.transform().SetParent(nullptr, false);
  // Retire renewed the root's id; under the old one Unpark would find nothing.
  entry->copy = copy.id();
  entry->parked = true;
  return true;
}

void WarmPool(const GameObject& original, int count) {
  Engine::Current().scenes().activeScene().Extension<ObjectPool>().Warm(original, count);
}

GameObject* Spawn(const GameObject& original, Transform* parent) {
  // The parent's scene is used because Park refuses a copy that is no longer in its pool's scene.
  Scene& s = parent ? parent->gameObject().scene() : Engine::Current().scenes().activeScene();
  return s.Extension<ObjectPool>().Take(original, parent);
}

GameObject* Spawn(const GameObject& original, Vector3 position, Quaternion rotation,
                  Transform* parent) {
  Scene& s = parent ? parent->gameObject().scene() : Engine::Current().scenes().activeScene();
  return s.Extension<ObjectPool>().Take(original, position, rotation, parent);
}

}  // namespace boxer

/*
 * Creates game objects, attaches their components and keeps activeInHierarchy_ in step with the
 * parent or, for a root, the scene. The Transform sits at components_[0], and other code relies on
 * that place. Create, SetActive and OnParentChanged all end in RefreshActive, which tells the
 * engine about each component whose live state changes and then walks down the tree.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/type_info.h"

namespace boxer {

// The Transform is filled in by hand instead of through Attach, so the engine gets no
// OnComponentAttached for it.
GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->type_ = Engine::Current().types().Find<Transform>();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order so later ones never outlive what they were added on.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  Scene& scene = Engine::Current().scenes().activeScene();
  GameObject* g = CreateIn(scene, std::move(name));
  g->RefreshActive(true);
  return g;
}

// The object stays inactive in the hierarchy, whatever activeSelf_ says, until RefreshActive runs
// on it.
GameObject* GameObject::CreateIn(Scene& scene, std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(scene, std::move(name)));
  GameObject* g = owned.get();
  scene.objects_.push_back(std::move(owned));
  return g;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  assert(transform_->children().empty() && !transform_->parent());
  t->gameObject_ = this;
  Transform& placed = *t;  // named, so that typeid's operand holds no call
  if (!placed.type_) placed.type_ = Engine::Current().types().Find(typeid(placed));
  // transform_ is repointed first, because the assignment to slot 0 deletes the old Transform.
  transform_ = t.get();
  components_[0] = std::move(t);
}

// The component is owned and listed before the engine hears of it. The raw pointer stays good if
// the vector grows, since only the unique_ptrs move.
Component* GameObject::Attach(std::unique_ptr<Component> c, std::type_index type) {
  c->gameObject_ = this;
  if (!c->type_) c->type_ = Engine::Current().types().Find(type);
  Component* raw = c.get();
  components_.push_back(std::move(c));
  Engine::Current().OnComponentAttached(*raw);
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.createComponent) return nullptr;
  std::unique_ptr<Component> c = type.createComponent();
  // Set before Attach, which then skips its registry lookup.
  c->type_ = &type;
  return Attach(std::move(c), type.type);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActive(true);
}

// Reads the parent's activeInHierarchy_, so a parent must be refreshed before its children, as the
// recursion does. An object with activeSelf_ true under an inactive parent comes out inactive.
// Children are visited even when this object's state did not change.
void GameObject::RefreshActive(bool runCallbacks) {
  Transform* p = transform_->parent();
  bool now =
      activeSelf_ && !destroying_ && (p ? p->gameObject().activeInHierarchy_ : scene_->isLive());
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (runCallbacks) {
      Engine& e = Engine::Current();
      // Index loop: a callback may add components to this object.
      for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_ && now) break;  // a callback deactivated us again
        e.SetComponentLive(*components_[i], now);
      }
    }
  }
  for (size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->gameObject().RefreshActive(runCallbacks);
}

void PreallocateTree(GameObject& g) {
  for (auto& c : g.components()) c->Preallocate();
  for (Transform* child : g.transform().children()) PreallocateTree(child->gameObject());
}

void GameObject::OnParentChanged(bool /*wasActiveInHierarchy*/) {
  Transform* p = transform_->parent();
  // The scene is changed first, so that callbacks run by RefreshActive already see the new one.
  if (p && &p->gameObject().scene() != scene_) p->gameObject().scene().Adopt(*this);
  RefreshActive(true);
}

}  // namespace boxer

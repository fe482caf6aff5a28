#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace boxer {

Scene::Scene(SceneKind kind, std::string name, std::string path, int buildIndex)
    : kind_(kind), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {
  objects_.reserve(256);
}

Scene::~Scene() {
  // Callbacks have run (or never will). Objects go first so that components can
  // still unregister from their scene's module state (the physics world) as
  // they are destroyed; module state never reaches into objects.
  for (auto& o : objects_) {
    o->transform().parent_ = nullptr;
    o->transform().children_.clear();
  }
  objects_.clear();
  extensions_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->isDestroying()) roots.push_back(o.get());
  return roots;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  auto it =
      std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::Adopt(GameObject& root) {
  if (&root.scene() == this) return;
  Scene& from = root.scene();
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    tree.push_back(g);
    for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
  }
  // Keep creation order: move in the order the source scene holds them.
  std::vector<std::unique_ptr<GameObject>> kept;
  kept.reserve(from.objects_.size());
  for (auto& p : from.objects_) {
    if (std::find(tree.begin(), tree.end(), p.get()) != tree.end()) {
      p->scene_ = this;
      objects_.push_back(std::move(p));
    } else {
      kept.push_back(std::move(p));
    }
  }
  from.objects_ = std::move(kept);
}

void Scene::RemoveDestroyed() {
  // Unlink first so no destructor sees a dangling relative.
  for (auto& o : objects_)
    if (o->destroying_) {
      Transform& t = o->transform();
      if (t.parent_ && !t.parent_->gameObject().destroying_) {
        auto& sib = t.parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &t));
      }
      t.parent_ = nullptr;
      t.children_.clear();
    }
  size_t w = 0;
  for (size_t r = 0; r < objects_.size(); ++r) {
    if (objects_[r]->destroying_) {
      objects_[r].reset();
    } else {
      if (w != r) objects_[w] = std::move(objects_[r]);
      ++w;
    }
  }
  objects_.resize(w);
}

}  // namespace boxer

#include "platform/core/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/game_object.h"

namespace boxer {

Scene::Scene(SceneKind kind, std::string name, std::string path, int buildIndex)
    : kind_(kind), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {
  objects_.reserve(256);
  dying_.reserve(256);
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
  Adopt(std::vector<GameObject*>{&root});
}

void Scene::Adopt(const std::vector<GameObject*>& roots) {
  // Grouped by source scene, each source is walked once however many roots it gives.
  std::vector<Scene*> sources;
  std::unordered_set<const GameObject*> moving;
  std::vector<GameObject*> stack;
  for (GameObject* root : roots) {
    if (&root->scene() == this) continue;
    if (std::find(sources.begin(), sources.end(), &root->scene()) == sources.end())
      sources.push_back(&root->scene());
    stack.push_back(root);
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      moving.insert(g);
      for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
  }
  if (moving.empty()) return;
  objects_.reserve(objects_.size() + moving.size());
  for (Scene* from : sources) {
    // Keep creation order: move in the order the source scene holds them.
    size_t w = 0;
    for (size_t r = 0; r < from->objects_.size(); ++r) {
      std::unique_ptr<GameObject>& p = from->objects_[r];
      if (moving.count(p.get())) {
        p->scene_ = this;
        if (p->destroying_) {  // torn down already: removed with this scene's dying
          std::erase(from->dying_, p.get());
          dying_.push_back(p.get());
        }
        objects_.push_back(std::move(p));
      } else {
        if (w != r) from->objects_[w] = std::move(p);
        ++w;
      }
    }
    from->objects_.resize(w);
  }
}

void Scene::RemoveDestroyed() {
  if (dying_.empty()) return;
  // Unlink first so no destructor sees a dangling relative. A live parent
  // that loses children is swept once, however many it loses.
  std::vector<Transform*> parents;
  for (GameObject* g : dying_) {
    Transform& t = g->transform();
    if (t.parent_ && !t.parent_->gameObject().destroying_) parents.push_back(t.parent_);
  }
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (Transform* p : parents)
    std::erase_if(p->children_, [](Transform* c) { return c->gameObject().destroying_; });
  for (GameObject* g : dying_) {
    Transform& t = g->transform();
    t.parent_ = nullptr;
    t.children_.clear();
  }
  // The dying are told apart by address, so the sweep reads the list of
  // objects alone and never the objects that stay.
  std::sort(dying_.begin(), dying_.end());
  size_t w = 0;
  for (size_t r = 0; r < objects_.size(); ++r) {
    if (std::binary_search(dying_.begin(), dying_.end(), objects_[r].get())) {
      objects_[r].reset();
    } else {
      if (w != r) objects_[w] = std::move(objects_[r]);
      ++w;
    }
  }
  objects_.resize(w);
  dying_.clear();
}

}  // namespace boxer

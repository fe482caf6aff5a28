/*
 * Copies object trees in two passes. The first pairs each source component with its counterpart
 * and maps old ids to new; the second copies registered fields, which needs the full map because a
 * field may refer to an object further on in the tree. CopyTree makes new nodes with CopyNode,
 * while CopyOnto reuses an existing tree through MapNode. Place then moves a finished copy into
 * its scene and wakes it.
 */
#include "platform/core/object_copier.h"

#include <vector>

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/type_info.h"

namespace boxer {

// Sets the active flag and the parent links directly rather than through SetActive or Link, so
// copying does not set off activation. Components are added while the object is still inactive in
// the hierarchy.
GameObject* ObjectCopier::CopyNode(const GameObject& src, Scene& scene, Transform* parent,
                                   CopyContext& ctx, std::vector<Pair>& pairs) {
  GameObject* dst = GameObject::CreateIn(scene, src.name());
  dst->SetTag(src.tag());
  dst->SetLayer(src.layer());
  dst->activeSelf_ = src.activeSelf();
  const Transform& st = src.transform();
  const TypeInfo* tt = st.typeInfo();
  // A derived transform has to go in before the parent link below, as ReplaceTransform asserts
  // that there is no parent and no child.
  if (tt && tt->type != typeid(Transform) && tt->createComponent) {
    std::unique_ptr<Component> c = tt->createComponent();
    c->type_ = tt;
    dst->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
  }
  Transform& dt = dst->transform();
  dt.localPosition_ = st.localPosition();
  dt.localRotation_ = st.localRotation();
  dt.localScale_ = st.localScale();
  if (parent) {
    dt.parent_ = parent;
    parent->children_.push_back(&dt);
  }
  ctx.Map(src.id(), dst->id());
  ctx.Map(st.id(), dt.id());
  pairs.push_back({&st, &dt});
  const auto& comps = src.components();
  // Starts at 1 because component 0 is the transform, mapped and paired above.
  for (size_t i = 1; i < comps.size(); ++i) {
    const Component& sc = *comps[i];
    if (sc.isDestroying()) continue;
    const TypeInfo* type = sc.typeInfo();
    if (!type || !type->createComponent) {
      Debug::LogError("Instantiate: component of unregistered type on '" + src.name() +
                      "' not copied");
      continue;
    }
    Component* dc = dst->AddComponent(*type);
    dc->enabled_ = sc.enabled();
    ctx.Map(sc.id(), dc->id());
    pairs.push_back({&sc, dc});
  }
  for (Transform* c : st.children()) CopyNode(c->gameObject(), scene, &dt, ctx, pairs);
  return dst;
}

// Climbs from the component's own type through its bases, since each TypeInfo lists just its own
// level's fields. selfOf gives the address those fields are reached from at that level.
void ObjectCopier::CopyFields(const std::vector<Pair>& pairs, CopyContext& ctx) {
  for (const Pair& p : pairs) {
    for (const TypeInfo* t = p.from->typeInfo(); t; t = t->base) {
      const void* from = t->selfOf(const_cast<Component*>(p.from));
      void* to = t->selfOf(p.to);
      for (const FieldInfo& f : t->fields)
        if (f.copy) f.copy(to, from, ctx);
    }
  }
}

GameObject* ObjectCopier::CopyTree(const GameObject& original, Scene& scene) {
  CopyContext ctx;
  std::vector<Pair> pairs;
  GameObject* root = CopyNode(original, scene, nullptr, ctx, pairs);
  CopyFields(pairs, ctx);
  // The poses were written straight into the fields, so the transform has to be told that they
  // changed.
  root->transform().MarkDirty();
  return root;
}

// i walks the original and j the copy, and j stands still on components being destroyed. Original
// [Transform, dying A, B] matches copy [Transform, B]: B at i = 2 meets j = 1, and j ends at 2,
// the copy's size. A component of the copy that is dying or due to be destroyed makes the shapes
// differ.
bool ObjectCopier::SameShape(const GameObject& original, const GameObject& copy) {
  const auto& from = original.components();
  const auto& to = copy.components();
  size_t j = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    if (i > 0 && from[i]->isDestroying()) continue;  // CopyNode leaves these out
    if (j >= to.size() || to[j]->isDestroying() || to[j]->destroyRequested_ ||
        to[j]->typeInfo() != from[i]->typeInfo())
      return false;
    ++j;
  }
  if (j != to.size()) return false;
  const auto& kids = original.transform().children();
  const auto& copies = copy.transform().children();
  if (kids.size() != copies.size()) return false;
  for (size_t i = 0; i < kids.size(); ++i)
    if (!SameShape(kids[i]->gameObject(), copies[i]->gameObject())) return false;
  return true;
}

// Indexes the copy's components and children without bounds checks, so SameShape must hold for the
// two trees. Assigning into the existing strings lets them reuse their memory.
void ObjectCopier::MapNode(const GameObject& src, GameObject& dst, CopyContext& ctx,
                           std::vector<Pair>& pairs) {
  dst.name_.assign(src.name());
  dst.tag_.assign(src.tag());
  dst.layer_ = src.layer();
  dst.activeSelf_ = src.activeSelf();
  const Transform& st = src.transform();
  Transform& dt = dst.transform();
  dt.localPosition_ = st.localPosition();
  dt.localRotation_ = st.localRotation();
  dt.localScale_ = st.localScale();
  ctx.Map(src.id(), dst.id());
  const auto& from = src.components();
  const auto& to = dst.components();
  for (size_t i = 0, j = 0; i < from.size(); ++i) {
    if (i > 0 && from[i]->isDestroying()) continue;
    Component& dc = *to[j++];
    if (i > 0) dc.enabled_ = from[i]->enabled();
    ctx.Map(from[i]->id(), dc.id());
    pairs.push_back({from[i].get(), &dc});
  }
  for (size_t i = 0; i < st.children().size(); ++i)
    MapNode(st.children()[i]->gameObject(), dst.transform().children()[i]->gameObject(), ctx,
            pairs);
}

void ObjectCopier::CopyOnto(const GameObject& original, GameObject& copy, CopyContext& ctx,
                            std::vector<Pair>& pairs) {
  // Entries left from an earlier copy would remap references to the wrong objects.
  ctx.Clear();
  pairs.clear();
  MapNode(original, copy, ctx, pairs);
  CopyFields(pairs, ctx);
  copy.transform().MarkDirty();
}

// The copy joins the target scene before it is linked, so parent and child already share a scene,
// and it is woken last, when its place is final.
void ObjectCopier::Place(GameObject& copy, Scene& target, Transform* parent,
                         bool worldPositionStays) {
  target.Adopt(copy);
  if (parent) copy.transform().Link(parent, worldPositionStays);
  if (target.isLive()) Engine::Current().WakeTree(copy);
}

}  // namespace boxer

/*
 * Builds game objects from parsed JSON descriptions. BuildRoots calls Build for each entry, and
 * Build makes a new object or copies a template, applies the description's settings, then its
 * transform and components, and calls itself for the children. Most faults are recorded in the
 * shared ReadContext while building goes on, so one pass can report many. References are resolved
 * once all objects exist, and a failed context makes BuildRoots discard everything it built.
 */
#include "platform/content/object_loader.h"

#include "platform/content/asset_cache.h"
#include "platform/content/codec.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_copier.h"
#include "platform/core/scene.h"
#include "platform/core/type_info.h"

namespace boxer {

namespace {

// A missing key returns false without an error, so the caller keeps the name or tag it has.
bool ReadName(const JsonValue* v, ReadContext& ctx, std::string& out, const char* key) {
  if (!v) return false;
  auto scope = ctx.Key(key);
  return Codec<std::string>::Read(out, *v, ctx);
}

}  // namespace

// Returns null only if the description is not an object or its template cannot be used. Other
// faults still give an object, so a non-null result does not mean success: ctx.failed() tells.
GameObject* ObjectLoader::Build(const JsonValue& desc, Scene& scene, Transform* parent,
                                ReadContext& ctx) {
  if (!desc.isObject()) {
    ctx.Error(desc, std::string("expected an object description, got ") + desc.KindName());
    return nullptr;
  }
  ctx.OnlyKeys(
      desc,
      {"id", "name", "tag", "layer", "active", "transform", "components", "children", "template"},
      "an object");
  GameObject* g = nullptr;
  const JsonValue* tmpl = desc.Find("template");
  if (tmpl) {
    auto scope = ctx.Key("template");
    if (!tmpl->isString()) {
      ctx.Error(*tmpl, "expected a template path");
      return nullptr;
    }
    std::vector<ContentError> errors;
    Ref<GameObject> root = ctx.assets().LoadTemplate(tmpl->asString(), errors);
    if (!root) {
      bool missingFile = errors.size() == 1 && errors[0].line == 0;
      if (missingFile || errors.empty()) {
        ctx.Error(*tmpl, errors.empty() ? "missing template" : errors[0].message);
      } else {
        ctx.Merge(errors);
        ctx.Error(*tmpl, "template \"" + tmpl->asString() + "\" failed to load");
      }
      return nullptr;
    }
    // The loaded template stays as it is; the settings below change only this copy.
    g = ObjectCopier::CopyTree(*root, scene);
  } else {
    std::string name = "GameObject";
    ReadName(desc.Find("name"), ctx, name, "name");
    g = GameObject::CreateIn(scene, name);
  }
  // A copy is renamed only when the description gives a name. A new object already got its name
  // when it was created.
  if (tmpl) {
    std::string name;
    if (ReadName(desc.Find("name"), ctx, name, "name")) g->SetName(name);
  }
  if (const JsonValue* id = desc.Find("id")) {
    auto scope = ctx.Key("id");
    // The id is only recorded here. References to it wait for ResolveAll, so they may come earlier
    // in the file than the object.
    if (id->isString() && !id->asString().empty())
      ctx.DefineId(*id, id->asString(), *g);
    else
      ctx.Error(*id, "expected a non-empty id string");
  }
  std::string tag;
  if (ReadName(desc.Find("tag"), ctx, tag, "tag")) g->SetTag(tag);
  if (const JsonValue* layer = desc.Find("layer")) {
    auto scope = ctx.Key("layer");
    int l = 0;
    if (Codec<int>::Read(l, *layer, ctx)) {
      if (l < 0 || l > 31)
        ctx.Error(*layer, "layer " + std::to_string(l) + " out of range 0..31");
      else
        g->SetLayer(l);
    }
  }
  if (const JsonValue* active = desc.Find("active")) {
    auto scope = ctx.Key("active");
    bool a = true;
    if (Codec<bool>::Read(a, *active, ctx)) g->SetActive(a);  // staging: no callbacks
  }
  if (const JsonValue* t = desc.Find("transform")) {
    auto scope = ctx.Key("transform");
    ReadTransform(*t, *g, ctx, tmpl != nullptr);
  }
  // This comes after ReadTransform, which may replace the transform object: the parent link, and
  // the address given to the children below, must belong to the final one.
  if (parent) g->transform().SetParent(parent, false);
  if (const JsonValue* comps = desc.Find("components")) {
    auto scope = ctx.Key("components");
    ReadComponents(*comps, *g, ctx, tmpl != nullptr);
  }
  if (const JsonValue* children = desc.Find("children")) {
    auto scope = ctx.Key("children");
    if (!children->isArray()) {
      ctx.Error(*children,
                std::string("expected an array of objects, got ") + children->KindName());
    } else {
      for (size_t i = 0; i < children->items().size(); ++i) {
        auto is = ctx.Index(i);
        // The result can be dropped: a built child is attached through its parent, and a null one
        // has left an error. For a template instance these children are added to the copied ones.
        Build(children->items()[i], scene, &g->transform(), ctx);
      }
    }
  }
  return g;
}

void ObjectLoader::ReadTransform(const JsonValue& v, GameObject& g, ReadContext& ctx,
                                 bool isTemplateInstance) {
  if (!v.isObject()) {
    ctx.Error(v, std::string("expected a transform object, got ") + v.KindName());
    return;
  }
  TypeRegistry& types = ctx.types();
  const TypeInfo* type = types.Find<Transform>();
  // The type is handled before the other keys, wherever it stands in the file, because replacing
  // the transform later would lose values already set on it.
  if (const JsonValue* t = v.Find("type")) {
    auto scope = ctx.Key("type");
    const TypeInfo* named = t->isString() ? types.Find(t->asString()) : nullptr;
    if (!named || !named->IsA(*types.Find<Transform>())) {
      ctx.Error(*t, "\"" + (t->isString() ? t->asString() : std::string("?")) +
                        "\" is not a transform type");
      return;
    }
    // Naming the type the transform already has is accepted, even on a template instance.
    if (named != g.transform().typeInfo()) {
      if (isTemplateInstance || !g.transform().children().empty()) {
        ctx.Error(*t, "the transform type of a template instance cannot change");
        return;
      }
      std::unique_ptr<Component> c = named->createComponent();
      // Ownership passes from the Component pointer to a Transform pointer. The IsA test above is
      // what makes the static_cast valid.
      g.ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
    }
    type = named;
  } else {
    type = g.transform().typeInfo();
  }
  Transform& tr = g.transform();
  for (auto& [k, item] : v.members()) {
    if (k == "type") continue;
    auto scope = ctx.Key(k);
    if (k == "position") {
      Vector3 p;
      if (Codec<Vector3>::Read(p, item, ctx)) tr.SetLocalPosition(p);
    } else if (k == "rotation") {
      Quaternion q;
      if (Codec<Quaternion>::Read(q, item, ctx)) tr.SetLocalRotation(q);
    } else if (k == "scale") {
      Vector3 s;
      bool read = true;
      // A single number scales all axes alike: 2 is read as (2, 2, 2).
      if (item.isNumber()) {
        float f = static_cast<float>(item.asNumber());
        s = {f, f, f};
      } else {
        read = Codec<Vector3>::Read(s, item, ctx);
      }
      // A zero scale makes the object's matrix singular: nothing can be placed under it.
      if (read && (s.x == 0 || s.y == 0 || s.z == 0))
        ctx.Error(item, "a scale must not be 0");
      else if (read)
        tr.SetLocalScale(s);
    } else {
      // Other keys are fields registered for the transform's type. The field may belong to a base
      // type, so owner supplies the pointer that its reader expects.
      const TypeInfo* owner = nullptr;
      const FieldInfo* f = type ? type->FindField(k, &owner) : nullptr;
      if (!f) {
        ctx.Error(item, "unknown field \"" + k + "\" of " +
                            (type ? type->name : std::string("Transform")));
        continue;
      }
      f->read(owner->selfOf(&tr), item, ctx);
    }
  }
}

// Adds the listed components or, with merge, changes those a template brought along. A bad entry
// is reported and skipped, and the rest are still read.
void ObjectLoader::ReadComponents(const JsonValue& v, GameObject& g, ReadContext& ctx, bool merge) {
  if (!v.isArray()) {
    ctx.Error(v, std::string("expected an array of components, got ") + v.KindName());
    return;
  }
  for (size_t i = 0; i < v.items().size(); ++i) {
    auto scope = ctx.Index(i);
    const JsonValue& cv = v.items()[i];
    if (!cv.isObject()) {
      ctx.Error(cv, std::string("expected a component object, got ") + cv.KindName());
      continue;
    }
    const JsonValue* tv = cv.Find("type");
    if (!tv || !tv->isString()) {
      ctx.Error(tv ? *tv : cv, "a component needs a \"type\" name");
      continue;
    }
    const TypeInfo* type = ctx.types().Find(tv->asString());
    if (!type || type->kind != TypeKind::Component) {
      auto ts = ctx.Key("type");
      ctx.Error(*tv, "unknown component type \"" + tv->asString() + "\"");
      continue;
    }
    // An object has one transform, so a second one must not slip in through the component list.
    if (type->IsA(*ctx.types().Find<Transform>())) {
      auto ts = ctx.Key("type");
      ctx.Error(*tv, "a transform is given in \"transform\", not as a component");
      continue;
    }
    if (!type->createComponent) {
      auto ts = ctx.Key("type");
      ctx.Error(*tv, "component type \"" + type->name + "\" cannot be created (abstract)");
      continue;
    }
    Component* c = nullptr;
    // The match is on the exact type and takes the first one found. Two entries of one type in a
    // template instance therefore both change the same component, while without merge they create
    // two.
    if (merge) {
      // A template instance overrides the fields of the template's component of that type.
      for (auto& existing : g.components())
        if (existing->typeInfo() == type) {
          c = existing.get();
          break;
        }
    }
    if (!c) c = g.AddComponent(*type);
    for (auto& [k, item] : cv.members()) {
      if (k == "type") continue;
      auto ks = ctx.Key(k);
      // Handled before the field lookup, so a registered field called "enabled" would not be
      // reached from content.
      if (k == "enabled") {
        bool e = true;
        if (Codec<bool>::Read(e, item, ctx)) c->SetEnabled(e);
        continue;
      }
      const TypeInfo* owner = nullptr;
      const FieldInfo* f = type->FindField(k, &owner);
      if (!f) {
        ctx.Error(item, "unknown field \"" + k + "\" of " + type->name);
        continue;
      }
      f->read(owner->selfOf(c), item, ctx);
    }
  }
}

// Gives all the roots or none. An empty result can also come from an empty list, so callers must
// look at ctx.failed() to tell the cases apart.
std::vector<GameObject*> ObjectLoader::BuildRoots(const JsonValue& list, Scene& scene,
                                                  ReadContext& ctx) {
  std::vector<GameObject*> roots;
  if (!list.isArray()) {
    ctx.Error(list, std::string("expected an array of objects, got ") + list.KindName());
    return roots;
  }
  for (size_t i = 0; i < list.items().size(); ++i) {
    auto scope = ctx.Index(i);
    if (GameObject* g = Build(list.items()[i], scene, nullptr, ctx)) roots.push_back(g);
  }
  // Runs after the whole list is built, so the first object can refer to an id defined in the
  // last.
  ctx.ResolveAll();
  // Faults recorded in ctx before this call count too: a bad scene name also discards the objects.
  if (ctx.failed()) {
    Discard(roots);
    roots.clear();
  }
  return roots;
}

void ObjectLoader::Discard(const std::vector<GameObject*>& roots) {
  // The list may be empty, as when BuildFrom comes here after a failed BuildRoots.
  Engine::Current().DestroyImmediate(roots);
}

}  // namespace boxer

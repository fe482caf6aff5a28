/*
 * Stands between the inspector's windows and the live objects. It copies scenes and components
 * into plain rows that carry Refs, and each action resolves its Ref again, since the object may
 * have gone after the row was built. Fields, buttons and wire spheres come from the type registry,
 * walking each type's chain of bases. An edit travels as JSON through the field's own reader, and
 * an accepted value is remembered per component and field, where BuildComponents looks first.
 */
#include "platform/devtools/scene_browser_model.h"

#include <functional>
#include <typeindex>

#include "platform/content/json_value.h"
#include "platform/content/read_context.h"
#include "platform/content/write_context.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/math/quaternion.h"

namespace boxer {

namespace {

// Adds a parent before its children, depth first, so the flat list can be drawn as a tree from
// depth alone: a root is 0, its child 1. The const_cast is there because the row's Ref must allow
// changes such as SetActive.
void AddSubtree(const GameObject& object, int depth, std::vector<TreeRow>& rows) {
  TreeRow row;
  row.object = Ref<GameObject>(const_cast<GameObject*>(&object));
  row.label = object.name();
  row.depth = depth;
  row.activeSelf = object.activeSelf();
  row.activeInHierarchy = object.activeInHierarchy();
  rows.push_back(std::move(row));
  // An object waiting to be destroyed is left out together with everything below it.
  for (Transform* child : object.transform().children())
    if (!child->gameObject().isDestroyRequested()) AddSubtree(child->gameObject(), depth + 1, rows);
}

// The heading row keeps an empty object, which is how the panel tells it from the rest. An unnamed
// scene shows the bare heading, a named one "Scene: Level".
void AddScene(const Scene& scene, const char* heading, std::vector<TreeRow>& rows) {
  TreeRow head;
  head.label = std::string(heading) + (scene.name().empty() ? "" : ": " + scene.name());
  rows.push_back(std::move(head));
  for (GameObject* root : scene.GetRootGameObjects())
    if (!root->isDestroyRequested()) AddSubtree(*root, 0, rows);
}

void AddFields(const TypeInfo& type, std::vector<FieldRow>& out) {
  // Base types first, so inherited fields come above the type's own.
  if (type.base) AddFields(*type.base, out);
  for (const FieldInfo& f : type.fields) {
    FieldRow row;
    row.name = f.name;
    row.typeName = f.typeName;
    row.kind = FieldKindOf(f.typeName);
    // Points into the registry's type, so rows must not outlive it or a change to its field list.
    row.info = &f;
    // The declaring type, not the component's own: its selfOf yields the pointer this field's
    // reader and writer are called with.
    row.owner = &type;
    row.value.kind = row.kind;
    row.readOnly = f.readOnly;
    out.push_back(std::move(row));
  }
}

void AddButtons(const TypeInfo& type, std::vector<EditorButton>& out) {
  if (type.base) AddButtons(*type.base, out);
  out.insert(out.end(), type.editorButtons.begin(), type.editorButtons.end());
}

}  // namespace

size_t SceneBrowserModel::KeyHash::operator()(const Key& k) const {
  // The shift makes the two halves count differently, so equal hashes do not cancel to 0.
  return std::hash<ObjectId>()(k.component) ^ (std::hash<std::string>()(k.field) << 1);
}

void SceneBrowserModel::BuildTree(SceneManager& scenes, std::vector<TreeRow>& rows) const {
  rows.clear();
  AddScene(scenes.activeScene(), "Scene", rows);
  AddScene(scenes.persistentScene(), "Persistent", rows);
}

void SceneBrowserModel::BuildComponents(const GameObject& object, const TypeRegistry& types,
                                        std::vector<ComponentView>& out) const {
  out.clear();
  for (const auto& c : object.components()) {
    if (dynamic_cast<Transform*>(c.get())) continue;  // shown on its own, through its setters
    ComponentView view;
    view.component = Ref<Component>(c.get());
    // typeid of the dereferenced component gives its run-time type. An unregistered type still
    // gets a view, with the language's own type name and no fields or buttons.
    view.type = types.Find(std::type_index(typeid(*c)));
    view.typeName = view.type ? view.type->name : typeid(*c).name();
    if (view.type) {
      AddFields(*view.type, view.fields);
      AddButtons(*view.type, view.buttons);
    }
    for (FieldRow& f : view.fields) {
      auto it = applied_.find(Key{c->id(), f.name});
      // An applied value of the same kind wins; only without one is the field's writer asked.
      if (it != applied_.end() && it->second.kind == f.kind) {
        f.value = it->second;
        f.edited = true;
      } else if (f.info && f.info->write && f.owner && f.owner->selfOf) {
        // The field's current value, read back as JSON text.
        WriteContext wc(types);
        std::string text = f.info->write(f.owner->selfOf(c.get()), wc);
        ContentError perr;
        // Text that does not parse leaves the row with its default value.
        if (auto doc = JsonValue::Parse(text, "field", perr)) FieldValueFromJson(*doc, f.value);
      }
    }
    out.push_back(std::move(view));
  }
}

bool SceneBrowserModel::Press(const ComponentView& view, const EditorButton& button) {
  Component* c = view.component.Get();
  if (!c || !view.type) return false;
  const TypeInfo* owner = nullptr;
  // Looked up by name at the press. The search starts at the component's type and also reports the
  // type that owns the method, whose selfOf supplies the object to call it on.
  const MethodInfo* m = view.type->FindMethod(button.method, &owner);
  // Only methods without parameters can be pressed, which is why invoke can be given a null
  // argument list.
  if (!m || !m->params.empty() || !owner || !owner->selfOf) return false;
  m->invoke(owner->selfOf(c), nullptr);
  return true;
}

void SceneBrowserModel::CollectWireSpheres(const GameObject& object, const TypeRegistry& types,
                                           std::vector<WireSphere>& out) {
  out.clear();
  for (const auto& c : object.components()) {
    // Climbs from the run-time type through its bases, so a base's spheres are added as well as
    // the derived type's. An unregistered type gives null and adds nothing.
    for (const TypeInfo* t = types.Find(std::type_index(typeid(*c))); t; t = t->base)
      if (t->wireSpheres && t->selfOf) t->wireSpheres(t->selfOf(c.get()), out);
  }
}

TransformView SceneBrowserModel::ReadTransform(const GameObject& object) {
  const Transform& t = object.transform();
  return {t.localPosition(), t.localEulerAngles(), t.localScale()};
}

// Sets all three parts even when one was edited, so the view should come from a fresh
// ReadTransform. The angles become a quaternion on the way.
void SceneBrowserModel::ApplyTransform(GameObject& object, const TransformView& v) {
  Transform& t = object.transform();
  t.SetLocalPosition(v.localPosition);
  t.SetLocalRotation(Quaternion::Euler(v.localEuler));
  t.SetLocalScale(v.localScale);
}

// Refusals come in order: component gone, read-only field, a kind that cannot be edited,
// unparsable text, then the field's reader. Each one sets error and leaves the remembered values
// alone.
bool SceneBrowserModel::ApplyEdit(const ComponentView& view, const FieldRow& field,
                                  const FieldValue& value, TypeRegistry& types, AssetCache& assets,
                                  std::string& error) {
  Component* c = view.component.Get();
  if (!c) {
    error = "the component is gone";
    return false;
  }
  if (field.readOnly) {
    error = field.name + " is run state and is only shown";
    return false;
  }
  if (!field.info || !field.owner || !field.owner->selfOf || value.kind == FieldKind::Other ||
      value.kind != field.kind) {
    error = field.name + " (" + field.typeName + ") cannot be edited here";
    return false;
  }
  // Stands in for a file name in messages, such as "inspector: Door.speed".
  const std::string file = "inspector: " + view.typeName + "." + field.name;
  ContentError parseError;
  std::optional<JsonValue> json = JsonValue::Parse(FieldValueJson(value), file, parseError);
  if (!json) {
    error = parseError.message;
    return false;
  }
  ReadContext ctx(file, types, assets);
  // Held in a named variable so that it lasts through the read below.
  auto scope = ctx.Key(field.name);
  bool ok = field.info->read(field.owner->selfOf(c), *json, ctx);
  // Either sign counts as a refusal: the reader's false result or a failure recorded in the
  // context.
  if (!ok || ctx.failed()) {
    error = ctx.errors().empty() ? field.name + ": value refused" : ctx.errors().front().message;
    return false;
  }
  // Stored only after the reader accepted the value, so a refused one never shows up as applied. A
  // later edit of the same field replaces it.
  applied_[Key{c->id(), field.name}] = value;
  return true;
}

}  // namespace boxer

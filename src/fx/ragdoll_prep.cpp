/*
 * Edits a content file by running ragdoll operations on live objects and copying the outcome back
 * into its JSON. Load checks and parses the file, builds its objects in the active scene and pairs
 * them with their descriptions; the operation then changes both sides, Save writes the document,
 * and Unload destroys the objects. The pairing holds raw pointers into the document, so between
 * Load and Save descriptions may be edited in place but not moved. Faults gather in one list, and
 * a single fault from the operation keeps the file from being saved. The explosion preview shares
 * the loading and clean-up but skips Save.
 */
#include "fx/ragdoll_prep.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "fx/content_json_writer.h"
#include "fx/fx_explosion.h"
#include "fx/fx_ragdoll.h"
#include "platform/anim/animator.h"
#include "platform/content/asset_cache.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/file_write.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"

namespace boxer {

namespace {

using Json = nlohmann::ordered_json;

// The file's object descriptions, matched to the objects built from them.
// Objects inside a template instance have no description in this file.
class FileObjects {
 public:
  // Walks a description and its object in step, pairing children by index, and stops at the first
  // name or count that differs, since a wrong pair would edit the wrong object. Descriptions
  // without a name are accepted as they are.
  bool Map(Json& desc, GameObject& g, std::string& error) {
    if (desc.contains("name") && desc["name"].is_string() && desc["name"] != g.name()) {
      error = "cannot match object '" + desc["name"].get<std::string>() + "' to what was built";
      return false;
    }
    // The address is kept, so the arrays that hold descriptions must not grow or shrink after
    // this.
    nodes_[&g] = &desc;
    if (desc.contains("template")) return true;  // its children come from the template file
    auto it = desc.find("children");
    const size_t listed = it != desc.end() && it->is_array() ? it->size() : 0;
    if (listed != static_cast<size_t>(g.transform().childCount())) {
      error = "cannot match the children of '" + g.name() + "' to what was built";
      return false;
    }
    for (size_t i = 0; i < listed; ++i)
      if (!Map((*it)[i], *g.GetChild(static_cast<int>(i)), error)) return false;
    return true;
  }
  // Follows only the members that nest objects, so an id member inside a component is not taken
  // for an object's id.
  void CollectIds(const Json& v) {
    if (v.is_object()) {
      if (auto it = v.find("id"); it != v.end() && it->is_string())
        ids_.insert(it->get<std::string>());
      for (auto& [k, item] : v.items())
        if (k == "children" || k == "objects" || k == "object") CollectIds(item);
    } else if (v.is_array()) {
      for (const Json& item : v) CollectIds(item);
    }
  }
  Json* Node(const GameObject& g) const {
    auto it = nodes_.find(&g);
    return it == nodes_.end() ? nullptr : it->second;
  }
  /// The object's id in the file, giving it a new one (first member) when it has none.
  std::string EnsureId(Json& node, const GameObject& g) {
    if (auto it = node.find("id"); it != node.end() && it->is_string())
      return it->get<std::string>();
    // If 'Arm' is taken, the next tries are 'Arm-2' and 'Arm-3'.
    std::string id = g.name();
    for (int n = 2; ids_.contains(id); ++n) id = g.name() + "-" + std::to_string(n);
    // Recorded at once, so that the next object with the same name and no id gets a different one.
    ids_.insert(id);
    Json withId = Json::object();
    withId["id"] = id;
    // Members are moved, not copied, so descriptions inside keep their addresses.
    for (auto& [k, item] : node.items()) withId[k] = std::move(item);
    node = std::move(withId);
    return id;
  }

 private:
  std::unordered_map<const GameObject*, Json*> nodes_;
  std::set<std::string> ids_;
};

// The first component description of the given type on an object description.
Json* ComponentEntry(Json& node, const std::string& type) {
  auto it = node.find("components");
  if (it == node.end() || !it->is_array()) return nullptr;
  for (Json& c : *it)
    if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}

bool EraseComponentEntry(Json& node, const std::string& type) {
  auto it = node.find("components");
  if (it == node.end() || !it->is_array()) return false;
  for (auto c = it->begin(); c != it->end(); ++c)
    if (c->is_object() && c->value("type", "") == type) {
      // Erasing shifts the later components and invalidates the iterators, hence the immediate
      // return; a pointer from ComponentEntry must be fetched again afterwards.
      it->erase(c);
      return true;
    }
  return false;
}

// Gives the registered name of the concrete type, so a part found through Collider or Joint can be
// matched to the type member in the file.
std::string TypeName(const Component& c) {
  return c.typeInfo() ? c.typeInfo()->name : std::string();
}

template <class T>
void CollectAll(GameObject& g, std::vector<T*>& out) {
  g.GetComponents(out);
  for (Transform* c : g.transform().children()) CollectAll(c->gameObject(), out);
}

// Both objects and map point into doc, so a filled Loaded must stay where it is and not be copied.
struct Loaded {
  Json doc;
  Json* objects = nullptr;  // the list of root descriptions (a one-item list for a template)
  bool isTemplate = false;
  std::vector<GameObject*> roots;
  FileObjects map;
};

bool Load(const std::string& path, Loaded& out, std::vector<std::string>& faults) {
  for (const ContentError& e : ContentLoader::CheckFile(path)) faults.push_back(e.ToString());
  if (!faults.empty()) return false;
  AssetCache& assets = Engine::Current().System<AssetCache>();
  std::string text;
  if (std::optional<LoadError> fault = assets.ReadContent(path, text)) {
    faults.push_back(fault->ToString());
    return false;
  }
  out.doc = Json::parse(text, nullptr, false);
  if (out.doc.is_object() && out.doc.contains("objects")) {
    out.objects = &out.doc["objects"];
  } else if (out.doc.is_object() && out.doc.contains("object")) {
    out.isTemplate = true;
    out.doc["object"] = Json::array({out.doc["object"]});  // unwrapped again before saving
    out.objects = &out.doc["object"];
  } else {
    faults.push_back(path + ": not a scene or template file");
    return false;
  }
  Scene& scene = Engine::Current().scenes().activeScene();
  // The active scene may already hold objects, so the file's own roots are found as those missing
  // from this snapshot.
  std::vector<GameObject*> before = scene.GetRootGameObjects();
  Json scenetext = Json::object();
  // A copy goes to the builder as scene text, so templates build the same way and out.doc stays
  // unchanged for the mapping.
  scenetext["objects"] = *out.objects;
  for (const ContentError& e : ContentLoader::BuildSceneText(scene, scenetext.dump(), path))
    faults.push_back(e.ToString());
  if (!faults.empty()) return false;
  for (GameObject* g : scene.GetRootGameObjects())
    if (std::find(before.begin(), before.end(), g) == before.end()) out.roots.push_back(g);
  std::string error;
  if (out.roots.size() != out.objects->size())
    error = "cannot match the file's objects to what was built";
  for (size_t i = 0; error.empty() && i < out.roots.size(); ++i)
    out.map.Map((*out.objects)[i], *out.roots[i], error);
  if (!error.empty()) {
    faults.push_back(path + ": " + error);
    return false;
  }
  // Must run before any EnsureId, which would otherwise hand out an id the file already uses.
  out.map.CollectIds(*out.objects);
  return true;
}

// Destroys at once, not at the end of a frame; the map's object pointers dangle afterwards, so
// this comes last.
void Unload(Loaded& l) {
  for (GameObject* g : l.roots) DestroyImmediate(*g);
  l.roots.clear();
}

// Writes the document next to the file, checks that it loads, then replaces the file.
bool Save(const std::string& path, Loaded& l, std::vector<std::string>& faults) {
  if (l.isTemplate) {
    // Moved to a local first, because the assignment below destroys the array that holds it. From
    // here on l.objects no longer points at a list, and the root's mapped description is gone.
    Json object = std::move((*l.objects)[0]);
    l.doc["object"] = std::move(object);
  }
  AssetCache& assets = Engine::Current().System<AssetCache>();
  std::string error;
  const std::string full = assets.Resolve(path, error);
  if (full.empty()) {
    faults.push_back(path + ": " + error);
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // The changed text must pass the content check before it replaces the file.
  auto loads = [&](const std::string& tempFull) {
    // CheckFile takes a path under the content folder, so the temporary name is joined to the
    // original's folder: 'chars/a.json' with a temporary 't.json' becomes 'chars/t.json'.
    const std::string temp = (folder / std::filesystem::path(tempFull).filename()).generic_string();
    std::string why;
    for (const ContentError& e : ContentLoader::CheckFile(temp)) {
      ContentError named = e;
      if (named.file == temp) named.file = path;
      why += (why.empty() ? "" : "\n") + ("the changed file would not load: " + named.ToString());
    }
    return why;
  };
  // An error starting with the full path, such as '/data/chars/a.json: denied', is reported as
  // 'chars/a.json: denied'.
  if (std::string why = ReplaceFile(full, WriteContentJson(l.doc), loads); !why.empty()) {
    // Name the file as the command line did, not by its full path on disk.
    if (why.rfind(full, 0) == 0) why = path + why.substr(full.size());
    faults.push_back(why);
  }
  return faults.empty();
}

std::string NotInFile(const GameObject& g) {
  return "'" + g.name() + "' comes from a template instance; prepare the template file itself";
}

void FindObjectsInFile(Loaded& l, const std::vector<FXRagdoll*>& ragdolls,
                       std::vector<std::string>& lines, std::vector<std::string>& faults) {
  for (FXRagdoll* r : ragdolls) {
    r->FindObjects();
    Json* node = l.map.Node(r->gameObject());
    // This pointer stays valid though EnsureId may rebuild the same node: the components array is
    // moved whole, so its elements keep their addresses.
    Json* entry = node ? ComponentEntry(*node, "FXRagdoll") : nullptr;
    if (!entry) {
      faults.push_back("FXRagdoll on " + NotInFile(r->gameObject()));
      continue;
    }
    Json bodies = Json::array();
    for (const Ref<Rigidbody>& rb : r->rigidbodies) {
      GameObject& part = rb->gameObject();
      Json* partNode = l.map.Node(part);
      if (!partNode) {
        faults.push_back("body " + NotInFile(part));
        // Skipping leaves the list short, but the fault just added keeps it from being saved.
        continue;
      }
      bodies.push_back(Json{{"ref", l.map.EnsureId(*partNode, part)}});
    }
    (*entry)["rigidbodies"] = std::move(bodies);
    if (Animator* a = r->animator.Get()) {
      if (Json* an = l.map.Node(a->gameObject()))
        (*entry)["animator"] = Json{{"ref", l.map.EnsureId(*an, a->gameObject())}};
      else
        faults.push_back("animator " + NotInFile(a->gameObject()));
    }
    lines.push_back(
        "FXRagdoll on '" + r->gameObject().name() + "': " + std::to_string(r->rigidbodies.size()) +
        " bodies" +
        (r->animator ? ", animator on '" + r->animator->gameObject().name() + "'" : ""));
  }
}

void RemoveAllInFile(Loaded& l, const std::vector<FXRagdoll*>& ragdolls,
                     std::vector<std::string>& lines, std::vector<std::string>& faults) {
  for (FXRagdoll* r : ragdolls) {
    // What RemoveAll takes off each object, read before it acts.
    struct Removal {
      GameObject* object;
      std::vector<std::string> types;
    };
    // At most one collider and one joint are noted per body; this must agree with what RemoveAll
    // deletes, or the file and the objects would differ.
    std::vector<Removal> removals;
    for (const Ref<Rigidbody>& entry : r->rigidbodies) {
      Rigidbody* rb = entry.Get();
      if (!rb) continue;
      Removal rm{&rb->gameObject(), {}};
      if (auto* c = rm.object->GetComponent<Collider>()) rm.types.push_back(TypeName(*c));
      if (auto* j = rm.object->GetComponent<Joint>()) rm.types.push_back(TypeName(*j));
      rm.types.push_back(TypeName(*rb));
      removals.push_back(std::move(rm));
    }
    r->RemoveAll();
    for (const Removal& rm : removals) {
      Json* node = l.map.Node(*rm.object);
      // An object with no description in the file gives one fault per noted type, and no save
      // follows.
      for (const std::string& type : rm.types)
        if (!node || !EraseComponentEntry(*node, type))
          faults.push_back(type + " on " + NotInFile(*rm.object));
      lines.push_back("'" + rm.object->name() + "': removed " + std::to_string(rm.types.size()) +
                      " components");
    }
    // The list keeps its length; its entries now point at nothing.
    if (Json* node = l.map.Node(r->gameObject()))
      if (Json* entry = ComponentEntry(*node, "FXRagdoll"); entry && entry->contains("rigidbodies"))
        for (Json& item : (*entry)["rigidbodies"]) item = nullptr;
  }
}

}  // namespace

ContentToolResult PrepareRagdoll(const std::string& path, const std::string& operation) {
  ContentToolResult result;
  if (operation != "FindObjects" && operation != "RemoveAll" && operation != "Explode") {
    result.lines.push_back("unknown operation '" + operation +
                           "' (FindObjects, RemoveAll or Explode)");
    return result;
  }
  Loaded l;
  std::vector<std::string> faults;
  if (!Load(path, l, faults)) {
    result.lines = std::move(faults);
    return result;
  }
  std::vector<std::string> lines;
  if (operation == "Explode") {
    std::vector<FXExplosion*> bombs;
    std::vector<Rigidbody*> bodies;
    for (GameObject* g : l.roots) {
      CollectAll(*g, bombs);
      CollectAll(*g, bodies);
    }
    if (bombs.empty()) faults.push_back(path + ": no FXExplosion in the file");
    std::vector<Vector3> start;
    for (Rigidbody* rb : bodies) start.push_back(rb->transform().position());
    // References rather than pointers, as a body may be destroyed during the frames; index i still
    // pairs with start[i], and a vanished body gets no line.
    std::vector<Ref<Rigidbody>> watched(bodies.begin(), bodies.end());
    for (FXExplosion* b : bombs) b->Explode();
    // Runs the whole engine for 60 steps of 1/60 s, so other objects in the scene advance too.
    for (int f = 0; faults.empty() && f < 60; ++f) Engine::Current().Frame(1.0f / 60.0f);
    for (size_t i = 0; faults.empty() && i < watched.size(); ++i)
      if (Rigidbody* rb = watched[i].Get()) {
        // Straight-line distance from the start: a move by (3, 0, 4) prints 5.000, whatever the
        // path.
        float moved = (rb->transform().position() - start[i]).Magnitude();
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f", moved);
        lines.push_back("'" + rb->gameObject().name() + "' moved " + buf + " in 1 s");
      }
  } else {
    std::vector<FXRagdoll*> ragdolls;
    for (GameObject* g : l.roots) CollectAll(*g, ragdolls);
    if (ragdolls.empty()) faults.push_back(path + ": no FXRagdoll in the file");
    if (operation == "FindObjects")
      FindObjectsInFile(l, ragdolls, lines, faults);
    else
      RemoveAllInFile(l, ragdolls, lines, faults);
    if (faults.empty() && Save(path, l, faults)) lines.push_back("saved " + path);
  }
  Unload(l);
  result.ok = faults.empty();
  // With a fault, the lines about finished work are dropped and only the faults are returned.
  result.lines = result.ok ? std::move(lines) : std::move(faults);
  return result;
}

}  // namespace boxer

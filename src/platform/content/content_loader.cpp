/*
 * Turns content text into game objects and hands back faults as a list that is empty on success.
 * BuildScene reads a file and BuildSceneText takes text; both parse it and pass the document to
 * BuildFrom, which builds in the staging scene and moves the roots over only if nothing failed.
 * CheckFile picks a route by extension, then by top-level key, and uses the loading code itself to
 * find faults. The engine is taken from Engine::Current() on each call.
 */
#include "platform/content/content_loader.h"

#include "platform/content/asset_cache.h"
#include "platform/content/json_value.h"
#include "platform/content/object_loader.h"
#include "platform/content/read_context.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace boxer {

namespace ContentLoader {

namespace {

// Builds roots into staging; on success moves them to scene and wakes them.
std::vector<ContentError> BuildFrom(Scene& scene, const JsonValue& doc, const std::string& file,
                                    bool keep) {
  Engine& e = Engine::Current();
  AssetCache& assets = e.System<AssetCache>();
  ReadContext ctx(file, e.types(), assets);
  // Without "objects" there is nothing to build, so this fault ends the work. The faults below are
  // only recorded, so one run can report several.
  if (!doc.isObject() || !doc.Find("objects")) {
    ctx.Error(doc, "a scene file is {\"objects\": [...]}");
    return ctx.errors();
  }
  ctx.OnlyKeys(doc, {"objects", "name"}, "a scene file");
  if (const JsonValue* name = doc.Find("name"); name && !name->isString()) {
    auto s = ctx.Key("name");
    ctx.Error(*name, std::string("expected a scene name string, got ") + name->KindName());
  }
  std::vector<GameObject*> roots;
  {
    auto s = ctx.Key("objects");
    roots = ObjectLoader::BuildRoots(*doc.Find("objects"), e.scenes().staging(), ctx);
  }
  // When ctx failed, BuildRoots has already discarded its objects and returned an empty list, so
  // Discard has work to do when a successful build was only a check.
  if (ctx.failed() || !keep) {
    ObjectLoader::Discard(roots);
    return ctx.errors();
  }
  // Every root is adopted before the first one is woken, so the scene is complete by then. If the
  // scene is not live, nothing is woken here.
  scene.Adopt(roots);
  if (scene.isLive())
    for (GameObject* g : roots) e.WakeTree(*g);
  return {};
}

std::vector<ContentError> ParseAndBuild(Scene* scene, const std::string& text,
                                        const std::string& file) {
  ContentError perr;
  std::optional<JsonValue> doc = JsonValue::Parse(text, file, perr);
  if (!doc) return {perr};
  Scene& target = scene ? *scene : Engine::Current().scenes().staging();
  return BuildFrom(target, *doc, file, scene != nullptr);
}

}  // namespace

void Install(Engine& engine) {
  // The lambda captures nothing: BuildScene finds the engine through Engine::Current() when it
  // runs, not through the one passed here.
  engine.scenes().SetBuilder(
      [](Scene& scene, const std::string& path) { return JoinErrors(BuildScene(scene, path)); });
}

std::vector<ContentError> BuildScene(Scene& scene, const std::string& path) {
  AssetCache& assets = Engine::Current().System<AssetCache>();
  std::string text;
  if (!assets.Exists(path)) return {{path, 0, 0, "", "missing scene file"}};
  if (std::optional<LoadError> fault = assets.ReadContent(path, text)) return {*fault};
  return ParseAndBuild(&scene, text, path);
}

std::vector<ContentError> BuildSceneText(Scene& scene, const std::string& text,
                                         const std::string& file) {
  return ParseAndBuild(&scene, text, file);
}

bool Checks(const std::string& path) {
  std::string ext = AssetCache::Extension(path);
  return ext == ".json" || Engine::Current().System<AssetCache>().HasLoader(ext);
}

std::vector<ContentError> CheckFile(const std::string& path) {
  Engine& e = Engine::Current();
  AssetCache& assets = e.System<AssetCache>();
  // A sound, font or image is checked by the loader that will load it.
  if (std::string ext = AssetCache::Extension(path); ext != ".json" && assets.HasLoader(ext)) {
    std::vector<ContentError> errors;
    assets.Load(path, errors);
    return errors;
  }
  std::string text;
  if (std::optional<LoadError> fault = assets.ReadContent(path, text)) return {*fault};
  ContentError perr;
  std::optional<JsonValue> doc = JsonValue::Parse(text, path, perr);
  if (!doc) return {perr};
  // The order of the tests decides mixed files: one with both "objects" and "type" is checked as a
  // scene.
  if (doc->isObject() && doc->Find("objects"))
    return BuildFrom(e.scenes().staging(), *doc, path, false);
  std::vector<ContentError> errors;
  // The document parsed here only settles the kind of file; the cache gets the path.
  if (doc->isObject() && doc->Find("object")) {
    assets.LoadTemplate(path, errors);
    return errors;
  }
  if (doc->isObject() && doc->Find("type")) {
    assets.Load(path, errors);
    return errors;
  }
  return {{path, doc->line(), doc->column(), "",
           "not a scene ({\"objects\": ...}), template ({\"object\": ...}) or asset ({\"type\": "
           "...})"}};
}

}  // namespace ContentLoader

namespace Resources {

// The name has no folder or extension: "ui/menu" loads "resources/ui/menu.json".
Ref<GameObject> Load(const std::string& name) {
  std::vector<ContentError> errors;
  Ref<GameObject> r =
      Engine::Current().System<AssetCache>().LoadTemplate("resources/" + name + ".json", errors);
  if (!r) Debug::LogError("Resources.Load(\"" + name + "\"): " + JoinErrors(errors));
  return r;
}

}  // namespace Resources

}  // namespace boxer

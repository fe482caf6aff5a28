/*
 * Loads data assets, files with registered loaders, and object templates by content path, and
 * remembers both successes and failures. Load and LoadTemplate first look in those records, then
 * resolve the path, read and build, gathering errors locally before copying them to the caller.
 * JSON files and templates share the loading_ stack, which catches files that lead back to
 * themselves. For a reload, SetAside moves all records away, after which either DropAside destroys
 * the old templates or RestoreAside brings the old records back.
 */
#include "platform/content/asset_cache.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/content/data_asset.h"
#include "platform/content/json_value.h"
#include "platform/content/object_loader.h"
#include "platform/content/read_context.h"
#include "platform/core/engine.h"
#include "platform/core/file_read.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/type_info.h"

namespace boxer {

namespace {

// Content paths are relative and stay inside the content folder.
bool SafePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
  // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

// A data asset's own check speaks of its fields by their JSON path
// ("states[2]: the state name ..." or "length must not be negative"); the
// fault is placed at the value that path names, or at the file's start.
void ReportAtValue(const JsonValue& doc, const std::string& message, ReadContext& ctx) {
  // Message and document are walked together. For "states[2]: bad name", "states" is found as a
  // key, [2] as an index, and the walk stops at the colon with at on that item. A step that does
  // not match the document ends the walk at the last value reached.
  const JsonValue* at = &doc;
  std::string path;
  size_t i = 0;
  while (i < message.size()) {
    size_t j = i;
    const JsonValue* next = nullptr;
    if (message[i] == '[') {
      j = message.find(']', i);
      if (j == std::string::npos || !at->isArray()) break;
      size_t index = 0;
      // Empty brackets start out false, so "[]" is not taken as index 0.
      bool digits = j > i + 1;
      for (size_t k = i + 1; k < j; ++k) {
        digits = digits && std::isdigit(static_cast<unsigned char>(message[k]));
        if (digits) index = index * 10 + size_t(message[k] - '0');
      }
      if (!digits || index >= at->items().size()) break;
      next = &at->items()[index];
      ++j;
    } else {
      size_t start = i + (message[i] == '.' && i > 0 ? 1 : 0);
      j = start;
      while (j < message.size() &&
             (std::isalnum(static_cast<unsigned char>(message[j])) || message[j] == '_'))
        ++j;
      if (j == start) break;
      next = at->Find(std::string_view(message).substr(start, j - start));
      if (!next) break;
    }
    path += message.substr(i, j - i);
    at = next;
    i = j;
  }
  // Nothing matched, so the message goes whole to the document's start.
  if (at == &doc) {
    ctx.Error(doc, message);
    return;
  }
  std::string rest = message.substr(i);
  // A separator right after the path is cut off, since the path is reported apart. In "length must
  // not be negative" no ": " follows "length", so the whole sentence is kept.
  if (rest.rfind(": ", 0) == 0)
    rest = rest.substr(2);
  else
    rest = message;
  ctx.ErrorAt(at->line(), at->column(), path, rest);
}

}  // namespace

// Extensions must be given in lower case with the dot, such as ".png", because Load looks them up
// in the form Extension returns. Registering one again replaces its loader.
void AssetCache::RegisterLoader(std::string extension, std::string kind, Loader loader) {
  loaders_[std::move(extension)] = {std::move(kind), std::move(loader)};
}

AssetCache::Kept AssetCache::TakeLoaded() {
  Kept l{std::move(assets_), std::move(templates_), std::move(failedAssets_),
         std::move(failedTemplates_)};
  // A moved-from container has no promised content, so each is cleared to start empty.
  assets_.clear();
  templates_.clear();
  failedAssets_.clear();
  failedTemplates_.clear();
  return l;
}

void AssetCache::PutLoaded(Kept loaded) {
  assets_ = std::move(loaded.assets);
  templates_ = std::move(loaded.templates);
  failedAssets_ = std::move(loaded.failedAssets);
  failedTemplates_ = std::move(loaded.failedTemplates);
}

// Templates are live objects and must be destroyed explicitly, whereas assets go when their last
// shared_ptr does. References that are already dead are skipped.
void AssetCache::DestroyTemplates(const Kept& loaded) {
  std::vector<GameObject*> roots;
  for (auto& [path, ref] : loaded.templates)
    if (GameObject* g = ref.Get()) roots.push_back(g);
  if (!roots.empty()) Engine::Current().DestroyImmediate(roots);
}

// Failures are set aside too, so files that failed before are tried again during the reload.
void AssetCache::SetAside() {
  DestroyTemplates(aside_);  // a reload never finished: what it kept aside is gone for good
  aside_ = TakeLoaded();
}

void AssetCache::DropAside() {
  DestroyTemplates(aside_);
  aside_ = {};
}

// What the reload loaded is destroyed first, then the old records return. Resetting aside_ at the
// end matters: a template left there would be destroyed by the next SetAside while in use.
void AssetCache::RestoreAside() {
  DestroyTemplates(TakeLoaded());
  PutLoaded(std::move(aside_));
  aside_ = {};
}

std::string AssetCache::Extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The unsigned char parameter matters because tolower is undefined for negative values.
  // "Logo.PNG" gives ".png".
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::string AssetCache::FullPath(const std::string& path) const {
  return (std::filesystem::path(Engine::Current().config().contentDir) / path).string();
}

// An empty result means refusal, with the reason in error; callers test for that before using the
// path.
std::string AssetCache::Resolve(const std::string& path, std::string& error) const {
  if (!SafePath(path)) {
    error = "path \"" + path + "\" must stay inside the content folder";
    return {};
  }
  return ResolveInside(Engine::Current().config().contentDir, path, error);
}

// An empty optional means success, with the text in out.
std::optional<LoadError> AssetCache::ReadContent(const std::string& path, std::string& out) const {
  std::string error;
  std::string full = Resolve(path, error);
  if (full.empty()) return LoadError::OfFile(path, error);
  std::optional<LoadError> fault = ReadWholeFile(full, FileLimits::kContent, out, "file");
  if (fault) fault->file = path;  // messages name content files as content names them
  return fault;
}

bool AssetCache::Exists(const std::string& path) const {
  std::error_code ec;
  // With the error_code form a filesystem fault counts as not existing instead of throwing.
  return std::filesystem::exists(FullPath(path), ec);
}

// A path already on the stack is a cycle: if a.json loads b.json, which asks for a.json, the
// message ends "a.json -> b.json -> a.json". After true the caller must pop the entry; after false
// it returns without popping or recording a failure.
bool AssetCache::EnterLoad(const std::string& path, std::vector<ContentError>& errors) {
  if (std::find(loading_.begin(), loading_.end(), path) == loading_.end()) {
    loading_.push_back(path);
    return true;
  }
  std::string chain;
  for (auto it = std::find(loading_.begin(), loading_.end(), path); it != loading_.end(); ++it)
    chain += *it + " -> ";
  errors.push_back(LoadError::OfFile(path, "asset cycle: " + chain + path));
  return false;
}

std::shared_ptr<Asset> AssetCache::Load(const std::string& path,
                                        std::vector<ContentError>& errors) {
  if (auto it = assets_.find(path); it != assets_.end()) return it->second;
  // A known failure repeats its stored errors without touching the file, so each caller still
  // learns why.
  if (auto it = failedAssets_.find(path); it != failedAssets_.end()) {
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return nullptr;
  }
  std::vector<ContentError> found;
  std::string refusedBy;
  std::shared_ptr<Asset> asset;
  std::string ext = Extension(path);
  std::string resolveError;
  std::string full = Resolve(path, resolveError);
  if (full.empty()) {
    found.push_back(LoadError::OfFile(path, "asset " + resolveError));
  } else if (!Exists(path)) {
    found.push_back(LoadError::OfFile(path, "missing asset \"" + path + "\""));
  } else if (ext == ".json") {
    if (!EnterLoad(path, errors)) return nullptr;  // the outer load reports the whole chain
    std::string text;
    ContentError perr;
    std::optional<JsonValue> doc;
    if (std::optional<LoadError> fault = ReadContent(path, text)) {
      found.push_back(*fault);
    } else if (!(doc = JsonValue::Parse(text, path, perr))) {
      found.push_back(perr);
    } else {
      ReadContext ctx(path, Engine::Current().types(), *this);
      const JsonValue* type = doc->isObject() ? doc->Find("type") : nullptr;
      const TypeInfo* info =
          type && type->isString() ? Engine::Current().types().Find(type->asString()) : nullptr;
      if (!doc->isObject()) {
        ctx.Error(*doc, "expected an asset object {\"type\": ...}");
      } else if (!type && (doc->Find("object") || doc->Find("objects"))) {
        ctx.Error(*doc, "\"" + path + "\" is a " + (doc->Find("object") ? "template" : "scene") +
                            ", not a data asset {\"type\": ...}");
      } else if (!type) {
        ctx.Error(*doc, "an asset needs a \"type\" name");
      } else if (!type->isString()) {
        auto s = ctx.Key("type");
        ctx.Error(*type, std::string("expected a type name, got ") + type->KindName());
      } else if (!info || info->kind != TypeKind::Asset || !info->createValue) {
        auto s = ctx.Key("type");
        ctx.Error(*type, "unknown asset type \"" + type->asString() + "\"");
      } else {
        std::shared_ptr<void> made = info->createValue();
        // Shares ownership with made, so the object is still destroyed the way createValue
        // arranged, while callers see an Asset.
        std::shared_ptr<Asset> a(made, static_cast<Asset*>(made.get()));
        for (auto& [k, item] : doc->members()) {
          if (k == "type") continue;
          auto s = ctx.Key(k);
          const TypeInfo* owner = nullptr;
          const FieldInfo* f = info->FindField(k, &owner);
          // An unknown field fails the load, but the loop goes on so that one attempt reports the
          // other faulty fields too.
          if (!f) {
            ctx.Error(item, "unknown field \"" + k + "\" of " + info->name);
            continue;
          }
          f->read(owner->selfOfAsset(made.get()), item, ctx);
        }
        // An asset has no objects of its own, so this reports every {"ref": id} in it.
        ctx.ResolveAll();
        // OnLoaded runs only when the fields read without errors, and after the path is set, so it
        // can use both. If it returns a message, asset stays null and the load counts as failed.
        if (!ctx.failed()) {
          a->SetAssetPath(path);
          if (std::string err = static_cast<DataAsset*>(a.get())->OnLoaded(); !err.empty())
            ReportAtValue(*doc, err, ctx);
          else
            asset = a;
        }
      }
      found.insert(found.end(), ctx.errors().begin(), ctx.errors().end());
    }
    // The JSON steps after EnterLoad do not return early, so this pop takes off the entry made
    // there.
    loading_.pop_back();
  } else if (auto it = loaders_.find(ext); it != loaders_.end()) {
    LoadResult<Asset> made = it->second.load(full);
    asset = made.value;
    if (asset) {
      asset->SetAssetPath(path);
    } else {
      LoadError fault = std::move(made.error);
      fault.file = path;  // messages name content files as content names them
      if (fault.message.empty()) fault.message = "cannot load \"" + path + "\"";
      found.push_back(std::move(fault));
      refusedBy = it->second.kind;
    }
  } else {
    found.push_back(LoadError::OfFile(path, "no loader for \"" + ext + "\" files"));
  }
  if (!asset) {
    // Ensures that a null result comes with at least one error.
    if (found.empty()) found.push_back(LoadError::OfFile(path, "cannot load \"" + path + "\""));
    // Copied to the caller before the next line moves found into the record.
    errors.insert(errors.end(), found.begin(), found.end());
    failedAssets_[path] = {std::move(found), std::move(refusedBy)};
    return nullptr;
  }
  // Stored only once complete, so a nested request for the same JSON file meets the cycle check,
  // not a half-read asset. The key is the path as spelled: "a/./b.json" and "a/b.json" are kept
  // apart.
  assets_[path] = asset;
  return asset;
}

// Names the loader's kind when a registered loader refused the file: with kind "font" and path
// "a.ttf" the text starts with font "a.ttf": and the detail follows. For other failures the detail
// stands alone.
std::string AssetCache::AsAsked(const std::string& path, const LoadError& fault) const {
  auto it = failedAssets_.find(path);
  if (it == failedAssets_.end() || it->second.refusedBy.empty()) return fault.Detail();
  return it->second.refusedBy + " \"" + path + "\": " + fault.Detail();
}

Ref<GameObject> AssetCache::LoadTemplate(const std::string& path,
                                         std::vector<ContentError>& errors) {
  // A record whose reference no longer holds an object is passed over, and the file is read again.
  if (auto it = templates_.find(path); it != templates_.end() && it->second) return it->second;
  if (auto it = failedTemplates_.find(path); it != failedTemplates_.end()) {
    errors.insert(errors.end(), it->second.begin(), it->second.end());
    return {};
  }
  std::vector<ContentError> found;
  std::string resolveError;
  std::string full = Resolve(path, resolveError);
  std::string text;
  ContentError perr;
  std::optional<JsonValue> doc;
  GameObject* root = nullptr;
  if (full.empty()) {
    found.push_back(LoadError::OfFile(path, "template " + resolveError));
  } else if (!Exists(path)) {
    found.push_back(LoadError::OfFile(path, "missing template \"" + path + "\""));
  } else if (std::optional<LoadError> fault = ReadContent(path, text)) {
    found.push_back(*fault);
  } else if (!(doc = JsonValue::Parse(text, path, perr))) {
    found.push_back(perr);
  } else if (!EnterLoad(path, errors)) {
    return {};  // not remembered as failed: the outer load reports the whole chain
  } else {
    Engine& e = Engine::Current();
    ReadContext ctx(path, e.types(), *this);
    const JsonValue* obj = doc->isObject() ? doc->Find("object") : nullptr;
    if (!obj && doc->isObject() && (doc->Find("type") || doc->Find("objects"))) {
      ctx.Error(*doc, "\"" + path + "\" is a " + (doc->Find("type") ? "data asset" : "scene") +
                          ", not a template {\"object\": {...}}");
    } else if (!obj) {
      ctx.Error(*doc, "a template file is {\"object\": {...}}");
    } else {
      ctx.OnlyKeys(*doc, {"object"}, "a template file");
      auto s = ctx.Key("object");
      // Built in the staging scene, so a tree with errors can be discarded before it reaches the
      // templates scene.
      root = ObjectLoader::Build(*obj, e.scenes().staging(), nullptr, ctx);
      // References are resolved once the whole tree has been built.
      ctx.ResolveAll();
    }
    // EnterLoad is the last test above, so only this branch has an entry to pop.
    loading_.pop_back();
    // Errors may come with a partly built root, which is discarded and cleared so that the failure
    // path below runs.
    if (ctx.failed()) {
      if (root) ObjectLoader::Discard({root});
      root = nullptr;
      found = ctx.errors();
    } else if (root) {
      e.scenes().templates().Adopt(*root);
    }
  }
  if (!root) {
    // Remembered until the records are next taken away, so later requests fail with the same
    // errors without reading the file.
    failedTemplates_[path] = found;
    errors.insert(errors.end(), found.begin(), found.end());
    return {};
  }
  Ref<GameObject> ref(root);
  templates_[path] = ref;
  return ref;
}

}  // namespace boxer

#pragma once
/// State of one content file being read: where we are (the JSON path), the
/// faults found so far, object ids defined in the file and the references
/// waiting for them, which resolve once every object exists.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/json_value.h"

namespace boxer {

class TypeRegistry;
class AssetCache;
class GameObject;

class ReadContext {
 public:
  ReadContext(std::string file, TypeRegistry& types, AssetCache& assets);

  const std::string& file() const { return file_; }
  TypeRegistry& types() { return types_; }
  AssetCache& assets() { return assets_; }

  /// Enters a member or an element for the JSON path of messages; leaves on destruction.
  class Scope {
   public:
    Scope(ReadContext& ctx, size_t mark) : ctx_(ctx), mark_(mark) {}
    ~Scope() { ctx_.path_.resize(mark_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& ctx_;
    size_t mark_;
  };
  [[nodiscard]] Scope Key(std::string_view key);
  [[nodiscard]] Scope Index(size_t index);
  const std::string& path() const { return path_; }

  /// Records a fault at value; reading goes on so that one pass finds them all.
  void Error(const JsonValue& at, std::string message);
  void ErrorAt(uint32_t line, uint32_t column, std::string path, std::string message);
  /// Adds faults found in another file (an asset this one refers to).
  void Merge(const std::vector<ContentError>& errors);
  bool failed() const { return !errors_.empty(); }
  const std::vector<ContentError>& errors() const { return errors_; }

  /// Makes id name object; a second object with the same id is a fault.
  void DefineId(const JsonValue& at, const std::string& id, GameObject& object);
  GameObject* FindId(const std::string& id) const;
  /// Resolves {"ref": id} once every object of the file exists. resolve gets the
  /// object (never null) and reports its own faults; an unknown id is reported here.
  using Resolver = std::function<void(GameObject& target, ReadContext& ctx)>;
  void DeferRef(const JsonValue& at, std::string id, Resolver resolve);
  /// Runs every deferred reference, then every AfterResolve step; afterwards the
  /// ctx's path is where each was written.
  void ResolveAll();
  /// References deferred so far and not yet resolved.
  size_t pendingCount() const { return pending_.size(); }
  /// Runs f once every reference is resolved (a setter that must see them).
  void AfterResolve(std::function<void()> f) { after_.push_back(std::move(f)); }

  /// Checks that an object has only the given keys; reports the others.
  void OnlyKeys(const JsonValue& object, std::initializer_list<std::string_view> keys,
                std::string_view what);

 private:
  struct Pending {
    uint32_t line, column;
    std::string path;
    std::string id;
    Resolver resolve;
  };
  std::string file_;
  TypeRegistry& types_;
  AssetCache& assets_;
  std::string path_;
  std::vector<ContentError> errors_;
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<Pending> pending_;
  std::vector<std::function<void()>> after_;
};

}  // namespace boxer

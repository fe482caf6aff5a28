/*
 * Tracks the JSON path while a reader descends, collects faults without stopping, and holds
 * references back until the objects they name exist. Key and Index lengthen one shared path and
 * the Scope they return cuts it back, so scopes must end in reverse order of creation. Ids have to
 * be defined before ResolveAll looks them up.
 */
#include "platform/content/read_context.h"

#include "platform/core/game_object.h"

namespace boxer {

ReadContext::ReadContext(std::string file, TypeRegistry& types, AssetCache& assets)
    : file_(std::move(file)), types_(types), assets_(assets) {}

// The scope keeps the old length, not a copy: on "children[2]" Key("transform") marks 11, gives
// "children[2].transform", and the scope later cuts back to 11 characters.
ReadContext::Scope ReadContext::Key(std::string_view key) {
  size_t mark = path_.size();
  if (!path_.empty()) path_ += '.';
  path_ += key;
  return Scope(*this, mark);
}

ReadContext::Scope ReadContext::Index(size_t index) {
  size_t mark = path_.size();
  path_ += '[' + std::to_string(index) + ']';
  return Scope(*this, mark);
}

void ReadContext::Error(const JsonValue& at, std::string message) {
  ErrorAt(at.line(), at.column(), path_, std::move(message));
}

void ReadContext::ErrorAt(uint32_t line, uint32_t column, std::string path, std::string message) {
  if (errors_.size() >= 200) return;  // one broken file must not flood the report
  errors_.push_back({file_, line, column, std::move(path), std::move(message)});
}

void ReadContext::Merge(const std::vector<ContentError>& errors) {
  // A broken template used a hundred times is one fault, not a hundred.
  for (const ContentError& e : errors) {
    // The same cap as in ErrorAt, checked per entry because each one added may reach it.
    if (errors_.size() >= 200) return;
    bool known = false;
    for (const ContentError& k : errors_)
      known = known || (k.file == e.file && k.line == e.line && k.column == e.column &&
                        k.path == e.path && k.message == e.message);
    if (!known) errors_.push_back(e);
  }
}

void ReadContext::DefineId(const JsonValue& at, const std::string& id, GameObject& object) {
  // emplace keeps the first object on a duplicate, so references to the id still find that one.
  if (!ids_.emplace(id, &object).second) Error(at, "duplicate id \"" + id + "\"");
}

GameObject* ReadContext::FindId(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

void ReadContext::DeferRef(const JsonValue& at, std::string id, Resolver resolve) {
  pending_.push_back({at.line(), at.column(), path_, std::move(id), std::move(resolve)});
}

void ReadContext::ResolveAll() {
  // Taking the list first lets a resolver defer again without disturbing this loop; such a
  // reference waits for another ResolveAll.
  std::vector<Pending> pending = std::move(pending_);
  pending_.clear();
  std::string saved = path_;
  for (Pending& p : pending) {
    // Error reads path_, so a resolver's faults carry the path where the reference was written.
    path_ = p.path;
    GameObject* target = FindId(p.id);
    if (!target) {
      ErrorAt(p.line, p.column, p.path, "no object with id \"" + p.id + "\" in this file");
      continue;
    }
    size_t before = errors_.size();
    p.resolve(*target, *this);
    // Resolvers report at the reference's own place.
    for (size_t i = before; i < errors_.size(); ++i) {
      errors_[i].line = p.line;
      errors_[i].column = p.column;
    }
  }
  path_ = saved;
  // These steps run even when some references failed, and after the path is restored.
  std::vector<std::function<void()>> after = std::move(after_);
  after_.clear();
  for (auto& f : after) f();
}

void ReadContext::OnlyKeys(const JsonValue& object, std::initializer_list<std::string_view> keys,
                           std::string_view what) {
  for (auto& [k, v] : object.members()) {
    bool known = false;
    for (std::string_view allowed : keys) known = known || allowed == k;
    if (!known) {
      // Entered only for the message, so the path ends in the unknown key.
      auto scope = Key(k);
      Error(v, "unknown key \"" + k + "\" in " + std::string(what));
    }
  }
}

}  // namespace boxer

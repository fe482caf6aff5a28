#include "tween/external_time_delegate.h"

#include <map>
#include <utility>

#include "platform/core/type_registry.h"

namespace boxer {

namespace {

using Sources = std::map<std::pair<std::type_index, std::string>, std::function<float(Component&)>,
                         std::less<>>;
Sources& AllSources() {
  static Sources sources;
  return sources;
}

}  // namespace

void ExternalTimeDelegate::RegisterSource(std::type_index type, std::string name,
                                          std::function<float(Component&)> fn) {
  AllSources()[{type, std::move(name)}] = std::move(fn);
}

const std::function<float(Component&)>* ExternalTimeDelegate::FindSource(const TypeInfo* type,
                                                                         std::string_view name) {
  for (; type; type = type->base) {
    auto it = AllSources().find(std::make_pair(type->type, std::string(name)));
    if (it != AllSources().end()) return &it->second;
  }
  return nullptr;
}

ExternalTimeDelegate::operator bool() const {
  if (code_) return true;
  Component* c = target.Get();
  return c && FindSource(c->typeInfo(), method);
}

float ExternalTimeDelegate::operator()() const {
  if (code_) return code_();
  Component* c = target.Get();
  if (!c) return 0;
  auto* source = FindSource(c->typeInfo(), method);
  return source ? (*source)(*c) : 0;
}

bool Codec<ExternalTimeDelegate>::Read(ExternalTimeDelegate& out, const JsonValue& v,
                                       ReadContext& ctx) {
  out = ExternalTimeDelegate();
  if (v.isNull()) return true;
  if (!v.isObject()) {
    ctx.Error(
        v, std::string("expected {\"target\": reference, \"method\": name}, got ") + v.KindName());
    return false;
  }
  ctx.OnlyKeys(v, {"target", "method"}, "a duration callback");
  const JsonValue* target = v.Find("target");
  const JsonValue* method = v.Find("method");
  if (!target || !method) {
    ctx.Error(v, "a duration callback needs \"target\" and \"method\"");
    return false;
  }
  if (!method->isString()) {
    auto s = ctx.Key("method");
    ctx.Error(*method, "expected a method name");
    return false;
  }
  out.method = method->asString();
  // The component type is named in the reference; its sources must have this name.
  if (const JsonValue* type = target->isObject() ? target->Find("component") : nullptr;
      type && type->isString()) {
    const TypeInfo* info = ctx.types().Find(type->asString());
    if (info && !ExternalTimeDelegate::FindSource(info, out.method)) {
      auto s = ctx.Key("method");
      ctx.Error(*method,
                "\"" + type->asString() + "\" has no duration source \"" + out.method + "\"");
      return false;
    }
  } else {
    auto s = ctx.Key("target");
    ctx.Error(*target, "the target must name its component (\"component\": \"Type\")");
    return false;
  }
  auto s = ctx.Key("target");
  return Codec<Ref<Component>>::Read(out.target, *target, ctx);
}

void Codec<ExternalTimeDelegate>::Copy(ExternalTimeDelegate& d, const ExternalTimeDelegate& s,
                                       CopyContext& ctx) {
  d = s;
  Codec<Ref<Component>>::Copy(d.target, s.target, ctx);
}

}  // namespace boxer

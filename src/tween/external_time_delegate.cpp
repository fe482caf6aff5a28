/*
 * Binds a tween's duration callback from content and evaluates it on request. Read looks the
 * method name up once in the type registry and keeps the source together with its owner type; a
 * later call only converts the bound object through that owner and runs the getter. A function
 * given in code wins over a content binding, and an asset wins over a component.
 */
#include "tween/external_time_delegate.h"

#include <typeindex>

#include "platform/content/asset.h"
#include "platform/core/type_registry.h"

namespace boxer {

ExternalTimeDelegate::operator bool() const {
  if (code_) return true;
  // A target that is gone makes this false, so Or falls back to the tween's own seconds instead of
  // the 0 that the call operator returns.
  return source_ && (asset || target.Get());
}

float ExternalTimeDelegate::operator()() const {
  if (code_) return code_();
  if (!source_ || !owner_) return 0;
  if (asset) return source_->get(owner_->selfOfAsset(asset.get()));
  Component* c = target.Get();
  return c ? source_->get(owner_->selfOf(c)) : 0;
}

namespace {

// The source named method of type, or an error at the method's place.
bool FindSource(const TypeInfo& type, const JsonValue& method, ExternalTimeDelegate& out,
                const SourceInfo*& source, const TypeInfo*& owner, ReadContext& ctx) {
  source = type.FindSource(out.method, &owner);
  if (source) return true;
  std::string known;
  // Walks the base types as well, so the message also offers inherited sources.
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const SourceInfo& s : t->sources) known += (known.empty() ? "" : ", ") + s.name;
  auto scope = ctx.Key("method");
  ctx.Error(method, "\"" + type.name + "\" has no duration source \"" + out.method + "\"" +
                        (known.empty() ? "" : " (it has " + known + ")"));
  return false;
}

}  // namespace

bool Codec<ExternalTimeDelegate>::Read(ExternalTimeDelegate& out, const JsonValue& v,
                                       ReadContext& ctx) {
  // Drops any earlier function or binding first, so null leaves the callback unset.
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
  if (target->isObject() && target->Find("asset")) {
    {
      auto s = ctx.Key("target");
      out.asset = codec_detail::ReadAsset(*target, ctx);
    }
    if (!out.asset) return false;
    const Asset& held = *out.asset;
    // The lookup goes by the asset's runtime class, since its sources are registered there and not
    // on Asset.
    const TypeInfo* info = ctx.types().Find(std::type_index(typeid(held)));
    if (!info || !info->selfOfAsset) {
      auto s = ctx.Key("target");
      ctx.Error(*target, "asset \"" + out.asset->assetPath() + "\" has no duration sources");
      return false;
    }
    return FindSource(*info, *method, out, out.source_, out.owner_, ctx);
  }
  // The component type is named in the reference; its sources must have this name.
  const JsonValue* type = target->isObject() ? target->Find("component") : nullptr;
  if (!type || !type->isString()) {
    auto s = ctx.Key("target");
    ctx.Error(*target,
              "the target must name its component (\"component\": \"Type\") or be an asset");
    return false;
  }
  const TypeInfo* info = ctx.types().Find(type->asString());
  // A component type the registry does not know skips the source lookup and goes on to the
  // reference codec; source_ then stays null and the callback reads as empty.
  if (info && !FindSource(*info, *method, out, out.source_, out.owner_, ctx)) return false;
  auto s = ctx.Key("target");
  return Codec<Ref<Component>>::Read(out.target, *target, ctx);
}

void Codec<ExternalTimeDelegate>::Copy(ExternalTimeDelegate& d, const ExternalTimeDelegate& s,
                                       CopyContext& ctx) {
  // The assignment must come first: it would overwrite the target that the reference codec then
  // sets for the copy.
  d = s;
  Codec<Ref<Component>>::Copy(d.target, s.target, ctx);
}

}  // namespace boxer

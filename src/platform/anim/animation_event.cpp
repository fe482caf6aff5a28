/*
 * Reads one JSON call object into an AnimationCall, checking its shape here and leaving component,
 * method and arguments to the shared codec_detail reader.
 */
#include "platform/anim/animation_event.h"

namespace boxer {

bool Codec<AnimationCall>::Read(AnimationCall& out, const JsonValue& v, ReadContext& ctx) {
  // Clearing first means a reused object keeps no path or arguments from an earlier read.
  out = AnimationCall();
  if (!v.isObject()) {
    ctx.Error(v, std::string("expected a call object, got ") + v.KindName());
    return false;
  }
  ctx.OnlyKeys(v, {"path", "component", "method", "args"}, "an animation call");
  if (!v.Find("component") || !v.Find("method")) {
    ctx.Error(v, "an animation call needs \"component\" and \"method\"");
    return false;
  }
  if (const JsonValue* path = v.Find("path")) {
    auto s = ctx.Key("path");
    if (!Codec<std::string>::Read(out.path, *path, ctx)) return false;
  }
  return codec_detail::ReadMethodCall(v, ctx, out.type, out.method, out.args);
}

}  // namespace boxer

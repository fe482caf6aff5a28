#pragma once
/// A moment of an animation clip at which content calls run on the animated
/// object (or an object below it), with the same call lists as content events:
///   "events": [{"time": 0.1, "calls": [
///     {"path": "Body/HandL/Spark", "component": "FXUtils", "method": "PlayOnce", "args": []}]}]
/// "path" names child objects from the animated object, as a track's does;
/// without it the call goes to the animated object itself.
#include <string>
#include <vector>

#include "platform/content/codec.h"
#include "platform/core/arg_value.h"

namespace boxer {

struct MethodInfo;
struct TypeInfo;

struct AnimationCall {
  std::string path;
  const TypeInfo* type = nullptr;  // component type, or the GameObject pseudo-type
  const MethodInfo* method = nullptr;
  std::vector<ArgValue> args;
};

struct AnimationEvent {
  /// Seconds from the clip's start; 0 up to its length.
  float time = 0;
  std::vector<AnimationCall> calls;
};

template <>
struct Codec<AnimationCall> {
  static std::string Name() { return "animation call"; }
  static bool Read(AnimationCall& out, const JsonValue& v, ReadContext& ctx);
  static void Copy(AnimationCall& d, const AnimationCall& s, CopyContext&) { d = s; }
};

}  // namespace boxer

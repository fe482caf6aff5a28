/*
 * Reads a mixer group from content by loading the mixer and turning the group name into an index.
 * out is reset first and filled only at the end, so a failed read leaves it unset.
 */
#include "platform/audio/audio_mixer_group.h"

namespace boxer {

bool Codec<AudioMixerGroup>::Read(AudioMixerGroup& out, const JsonValue& v, ReadContext& ctx) {
  out = {};
  // null is valid and gives the unset group.
  if (v.isNull()) return true;
  if (!v.isObject()) {
    ctx.Error(v, std::string("expected {\"mixer\": {\"asset\": ...}, \"group\": name}, got ") +
                     v.KindName());
    return false;
  }
  ctx.OnlyKeys(v, {"mixer", "group"}, "a mixer group");
  const JsonValue* mixer = v.Find("mixer");
  const JsonValue* group = v.Find("group");
  if (!mixer || !group) {
    ctx.Error(v, "a mixer group needs both \"mixer\" and \"group\"");
    return false;
  }
  std::shared_ptr<AudioMixer> m;
  {
    // The enclosing block ends this key scope before the one for "group" opens, so later errors
    // are not placed under "mixer".
    auto scope = ctx.Key("mixer");
    if (!Codec<std::shared_ptr<AudioMixer>>::Read(m, *mixer, ctx) || !m) {
      if (m == nullptr && mixer->isNull()) ctx.Error(*mixer, "a mixer group needs a mixer");
      return false;
    }
  }
  auto scope = ctx.Key("group");
  if (!group->isString()) {
    ctx.Error(*group, std::string("expected a group name, got ") + group->KindName());
    return false;
  }
  int index = m->FindGroup(group->asString());
  if (index < 0) {
    ctx.Error(*group,
              "mixer \"" + m->assetPath() + "\" has no group \"" + group->asString() + "\"");
    return false;
  }
  out.mixer = std::move(m);
  out.index = index;
  return true;
}

}  // namespace boxer

/*
 * Holds the overrides in a small list searched by name: setters go through Set, which replaces or
 * appends, and getters through Find. A name has one entry whatever its kind, so setting a colour
 * over a float replaces it.
 */
#include "platform/render/material_property_block.h"

namespace boxer {

// The pointer is good only until entries_ next grows or is cleared.
const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

void MaterialPropertyBlock::Set(std::string_view name, Kind kind, Vector4 value) {
  for (Entry& e : entries_)
    if (e.name == name) {
      e.kind = kind;
      e.value = value;
      return;
    }
  entries_.push_back(Entry{std::string(name), kind, value});
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  Set(name, Kind::Float, {value, 0, 0, 0});
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
  Set(name, Kind::Vector, {value.r, value.g, value.b, value.a});
}

void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
  Set(name, Kind::Vector, value);
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
  const Entry* e = Find(name);
  // The kind is not checked: a colour read as a float gives its red, and a float 0.5 read as a
  // colour gives (0.5, 0, 0, 0).
  return e ? e->value.x : fallback;
}

Color MaterialPropertyBlock::GetColor(std::string_view name, Color fallback) const {
  const Entry* e = Find(name);
  return e ? Color{e->value.x, e->value.y, e->value.z, e->value.w} : fallback;
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name, Vector4 fallback) const {
  const Entry* e = Find(name);
  return e ? e->value : fallback;
}

}  // namespace boxer

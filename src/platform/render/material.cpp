/*
 * Reads and writes material properties by name, with the base colour kept in its own member and
 * other names held in the float and vector tables. The two tables are independent, so one name can
 * have an entry in both.
 */
#include "platform/render/material.h"

namespace boxer {

namespace {
constexpr std::string_view kColorName = "_Color";

// Materials hold a handful of properties; a scan avoids building a key string.
template <class Map>
auto FindByName(Map& map, std::string_view name) {
  auto it = map.begin();
  // Stops at the first match or at end(), so callers compare the result with the end() of the same
  // map.
  for (; it != map.end(); ++it)
    if (it->first == name) break;
  return it;
}
}  // namespace

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = FindByName(floats, name);
  return it == floats.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
  auto it = FindByName(floats, name);
  if (it != floats.end())
    it->second = value;
  else
    floats.emplace(std::string(name), value);
}

Color Material::GetColor(std::string_view name) const {
  // Answered before the table is searched, so a "_Color" entry placed directly in vectors is not
  // read here.
  if (name == kColorName) return color;
  auto it = FindByName(vectors, name);
  if (it == vectors.end()) return Color::white();
  return {it->second.x, it->second.y, it->second.z, it->second.w};
}

void Material::SetColor(std::string_view name, Color value) {
  if (name == kColorName) {
    color = value;
    return;
  }
  Vector4 v{value.r, value.g, value.b, value.a};
  auto it = FindByName(vectors, name);
  if (it != vectors.end())
    it->second = v;
  else
    vectors.emplace(std::string(name), v);
}

bool Material::HasProperty(std::string_view name) const {
  // "_Color" counts as present even if it was never set, since the member has a default.
  return name == kColorName || FindByName(floats, name) != floats.end() ||
         FindByName(vectors, name) != vectors.end();
}

}  // namespace boxer

#pragma once
/// A surface description the renderer draws a mesh with: a base colour, a
/// texture and a few named shader properties. Materials are data assets
/// (`{"type": "Material", ...}`) shared by every renderer that uses them, so
/// per-renderer changes belong in a MaterialPropertyBlock instead.
#include <map>
#include <string>
#include <string_view>

#include "platform/content/data_asset.h"
#include "platform/math/color.h"
#include "platform/math/vector4.h"

namespace boxer {

class Material : public DataAsset {
 public:
  /// Shader the renderer picks ("Unlit", "Lit", ...); empty means the default.
  std::string shader;
  /// Base colour ("_Color"), multiplied with the texture.
  Color color = Color::white();
  /// Texture path under content/; empty means untextured.
  std::string texture;
  /// Named float properties ("_Glossiness", "_Cutoff", ...).
  std::map<std::string, float> floats;
  /// Named colour and vector properties, four floats each.
  std::map<std::string, Vector4> vectors;

  /// The named float, or fallback when the material has none of that name.
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetFloat(std::string_view name, float value);
  /// "_Color" reads the base colour; other names read the vector table.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  bool HasProperty(std::string_view name) const;
};

}  // namespace boxer

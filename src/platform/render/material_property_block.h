#pragma once
/// Per-renderer overrides of material properties: the renderer draws its
/// shared material with these values on top, so one renderer can be tinted
/// without touching the material every other renderer shares. A plain value:
/// renderers copy it in and out (GetPropertyBlock / SetPropertyBlock).
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector4.h"

namespace boxer {

class MaterialPropertyBlock {
 public:
  enum class Kind { Float, Vector };
  struct Entry {
    std::string name;
    Kind kind = Kind::Float;
    Vector4 value;  // a float lives in x
  };

  /// Sets or replaces the float property name. Overwriting an existing
  /// property allocates nothing.
  void SetFloat(std::string_view name, float value);
  /// Sets or replaces a colour property (stored as four floats).
  void SetColor(std::string_view name, Color value);
  void SetVector(std::string_view name, Vector4 value);
  /// The float property, or fallback when absent.
  float GetFloat(std::string_view name, float fallback = 0) const;
  /// The colour property, or fallback when absent.
  Color GetColor(std::string_view name, Color fallback = Color::white()) const;
  Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
  bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }

  bool isEmpty() const { return entries_.empty(); }
  /// Drops every property (keeps the storage for reuse).
  void Clear() { entries_.clear(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  const Entry* Find(std::string_view name) const;
  void Set(std::string_view name, Kind kind, Vector4 value);
  std::vector<Entry> entries_;
};

}  // namespace boxer

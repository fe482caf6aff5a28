#pragma once
/// A label drawn in the 3D world (hit points over a wall, a rising "+10"):
/// the text laid out on the object's local XY plane, centred on its origin by
/// the alignment, facing along its forward axis. characterSize is the world
/// height of one em.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"

namespace boxer {

class TypeRegistry;

class WorldText : public Component {
 public:
  static void Register(TypeRegistry& r);

  const std::string& text() const { return text_; }
  void SetText(std::string t);
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> f);
  /// World units per em.
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float s);
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);

  /// Lines in local units (world units before the object's scale), with the
  /// alignment point at the origin.
  const TextLayout& layout();
  /// Local size of the laid-out text.
  Vector2 size() { return layout().size(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  int listIndex_ = -1;  // place in the toolkit's list of world texts
  std::string text_;
  std::shared_ptr<Font> font_;
  std::shared_ptr<Font> fallback_;
  float characterSize_ = 1;
  Color color_ = Color::white();
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  TextLayout layout_;
  bool dirty_ = true;
};

}  // namespace boxer

#pragma once
/// A text drawn on a canvas inside its rectangle: font, size (pixels per em in
/// canvas units), colour, alignment and wrapping. The lines are measured with
/// the font, so the renderer, wrapping and preferred sizes agree.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace boxer {

class TypeRegistry;

class Text : public Graphic {
 public:
  static void Register(TypeRegistry& r);
  Text();

  const std::string& text() const { return text_; }
  /// Copied into the text's own memory, which is kept: a label rewritten in
  /// play allocates nothing while the new text fits what it had room for.
  void SetText(std::string_view t);
  const std::shared_ptr<Font>& font() const { return font_; }
  /// A null font means the shipped default font.
  void SetFont(std::shared_ptr<Font> f);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);
  /// Whether lines wrap at the rectangle's width.
  bool wrap() const { return wrap_; }
  void SetWrap(bool w);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);

  /// The lines laid out in the current rectangle (local space), refreshed when
  /// the text, the style or the rectangle's size changed.
  const TextLayout& layout();
  /// Width the text needs on one line per paragraph, in canvas units.
  float preferredWidth();
  /// Height the text needs at the rectangle's width.
  float preferredHeight();

 private:
  const Font* ResolvedFont();
  std::string text_;
  std::shared_ptr<Font> font_;
  std::shared_ptr<Font> fallback_;
  float fontSize_ = 36;
  TextAlignment alignment_ = TextAlignment::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  TextLayout layout_;
  bool dirty_ = true;
  Rect laidOutIn_;
};

}  // namespace boxer

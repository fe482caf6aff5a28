/*
 * Holds a label's text and style and lays its lines out lazily. Setters only mark the layout
 * dirty; layout() does the measuring when next asked, so several changes in a row cost one
 * rebuild. The cached lines are byte ranges into text_, which is why new text has to set dirty_.
 */
#include "platform/ui/text.h"

#include "platform/content/reflect.h"
#include "platform/ui/rect_transform.h"

namespace boxer {

Text::Text() {
  // Room made at load for what labels are rewritten with in play: a count, a
  // notice, a line of the end page.
  text_.reserve(64);
}

void Text::SetText(std::string_view t) {
  // Rewriting a label with the same text keeps the cached layout.
  if (t == text_) return;
  text_.assign(t);
  dirty_ = true;
}

void Text::SetFont(std::shared_ptr<Font> f) {
  font_ = std::move(f);
  dirty_ = true;
}

void Text::SetFontSize(float s) {
  // Negative sizes become 0, for which Build produces no lines.
  fontSize_ = s < 0 ? 0 : s;
  dirty_ = true;
}

void Text::SetAlignment(TextAlignment a) {
  alignment_ = a;
  dirty_ = true;
}

void Text::SetWrap(bool w) {
  wrap_ = w;
  dirty_ = true;
}

void Text::SetLineSpacing(float s) {
  lineSpacing_ = s;
  dirty_ = true;
}

const Font* Text::ResolvedFont() {
  if (font_) return font_.get();
  // The default font is fetched on first need and held apart from font_, so font() still reports
  // null when none was set.
  if (!fallback_) fallback_ = Font::Default();
  return fallback_.get();
}

const TextLayout& Text::layout() {
  RectTransform* rt = rectTransform();
  Rect area = rt ? rt->rect() : Rect{};
  if (dirty_ || area.size() != laidOutIn_.size()) {
    // A width of 0 turns wrapping off in Build. Alignment must follow, because it uses the
    // measured widths and height.
    layout_.Build(ResolvedFont(), fontSize_, text_, wrap_ ? area.width : 0, lineSpacing_);
    layout_.Align(area, alignment_);
    laidOutIn_ = area;
    dirty_ = false;
  } else if (area != laidOutIn_) {
    layout_.Align(area, alignment_);  // a pivot change moves the lines, no re-measure
    laidOutIn_ = area;
  }
  return layout_;
}

float Text::preferredWidth() {
  // Measured in a temporary layout, so the wrapped lines cached in layout_ stay intact.
  TextLayout unwrapped;
  unwrapped.Build(ResolvedFont(), fontSize_, text_, 0, lineSpacing_);
  return unwrapped.size().x;
}

float Text::preferredHeight() {
  return layout().size().y;
}

void Text::Register(TypeRegistry& r) {
  RegisterComponent<Text, Graphic>(r, "Text")
      .Property("text", &Text::text, &Text::SetText)
      .Property("font", &Text::font, &Text::SetFont)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("alignment", &Text::alignment, &Text::SetAlignment)
      .Property("wrap", &Text::wrap, &Text::SetWrap)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing);
}

}  // namespace boxer

/*
 * Splits text into lines greedily in one pass, then positions them in a separate step. Build has
 * to run before Align, which relies on the line widths, total size, ascent and line height it
 * leaves behind. Align can be repeated for another area or alignment without measuring again.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/core/utf8.h"
#include "platform/ui/font.h"

namespace boxer {

void TextLayout::Build(const Font* font, float size, std::string_view text, float maxWidth,
                       float lineSpacing) {
  lines_.clear();
  size_ = {};
  if (!font || size <= 0) return;
  ascent_ = font->Ascent(size);
  lineHeight_ = font->LineHeight(size) * lineSpacing;

  TextLine line;
  float x = 0;
  uint32_t prev = 0;
  // The last place this line may break (after a space) and the width up to it.
  uint32_t breakAt = 0;
  float widthAtBreak = 0;
  bool hasBreak = false;
  size_t i = 0;
  auto finish = [&](uint32_t end, float width, uint32_t next) {
    line.end = end;
    line.width = width;
    lines_.push_back(line);
    line = TextLine{};
    line.begin = next;
  };
  while (i < text.size()) {
    size_t at = i;
    uint32_t cp = utf8::Next(text, i);
    if (cp == '\n') {
      finish(static_cast<uint32_t>(at), x, static_cast<uint32_t>(i));
      x = 0, prev = 0, hasBreak = false;
      continue;
    }
    float advance = font->Advance(cp, size) + (prev ? font->Kerning(prev, cp, size) : 0);
    // Spaces never trigger a wrap, so they may hang past the edge. With glyphs 10 wide, no kerning
    // and a limit of 40, "ab cd" overflows at d: the first line ends at byte 2 with width 20, and
    // the next starts at byte 3.
    if (maxWidth > 0 && cp != ' ' && x + advance > maxWidth && hasBreak) {
      // Move the word after the last space down; measure it again from zero.
      finish(breakAt, widthAtBreak, breakAt + 1);
      // The break was at the last space, so the word carried down holds no further place to break.
      hasBreak = false, prev = 0;
      x = 0;
      size_t j = line.begin;
      while (j < at) {
        uint32_t c = utf8::Next(text, j);
        x += font->Advance(c, size) + (prev ? font->Kerning(prev, c, size) : 0);
        prev = c;
      }
      // The kerning partner may have changed: a character that now opens the line has none.
      advance = font->Advance(cp, size) + (prev ? font->Kerning(prev, cp, size) : 0);
    }
    if (cp == ' ') {
      breakAt = static_cast<uint32_t>(at);
      widthAtBreak = x;
      hasBreak = true;
    }
    x += advance;
    prev = cp;
  }
  // Runs even for empty text or after a final newline, so there is at least one line and the
  // subtraction below cannot wrap around.
  finish(static_cast<uint32_t>(text.size()), x, 0);
  for (const TextLine& l : lines_) size_.x = std::max(size_.x, l.width);
  float descent = -font->Descent(size);
  size_.y = ascent_ + descent + lineHeight_ * static_cast<float>(lines_.size() - 1);
}

void TextLayout::Align(const Rect& area, TextAlignment alignment) {
  // Relies on the enum's order, three columns per row: LowerCenter is 7, giving column 1 and row
  // 2.
  int a = static_cast<int>(alignment);
  int column = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower
  float top;
  if (row == 0)
    top = area.y + area.height;
  else if (row == 1)
    top = area.y + area.height * 0.5f + size_.y * 0.5f;
  else
    top = area.y + size_.y;
  float baseline = top - ascent_;
  for (TextLine& l : lines_) {
    float x = column == 0   ? area.x
              : column == 1 ? area.x + (area.width - l.width) * 0.5f
                            : area.x + area.width - l.width;
    l.origin = {x, baseline};
    // y grows upwards, so later lines have smaller baselines.
    baseline -= lineHeight_;
  }
}

}  // namespace boxer

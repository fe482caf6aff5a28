#pragma once
/// Breaks a UTF-8 string into lines for a font, size and width, and places
/// the lines inside a rectangle by an alignment. Used by screen texts and
/// world-space texts; measuring keeps its line vector, so re-laying out text
/// of a similar length allocates nothing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/ui/rect.h"

namespace boxer {

class Font;

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextLine {
  uint32_t begin = 0, end = 0;  // byte range in the text, without the break
  float width = 0;
  Vector2 origin;  // left end of the baseline, in the space of the layout rectangle
};

class TextLayout {
 public:
  /// Lays out text. maxWidth <= 0 means no wrapping; otherwise words move to
  /// the next line when they would pass it (a single longer word overflows).
  /// '\n' always breaks. A null font gives no lines.
  void Build(const Font* font, float size, std::string_view text, float maxWidth,
             float lineSpacing = 1.0f);
  /// Places the lines inside area by alignment (sets each line's origin).
  void Align(const Rect& area, TextAlignment alignment);

  const std::vector<TextLine>& lines() const { return lines_; }
  /// Width of the widest line and height of all lines.
  Vector2 size() const { return size_; }

 private:
  std::vector<TextLine> lines_;
  Vector2 size_;
  float ascent_ = 0, lineHeight_ = 0;
};

}  // namespace boxer

#pragma once
/// Lays text out in lines (breaking at newlines, and at spaces when wrapping)
/// and emits one glyph quad per visible character. The layout is 2D, y up,
/// in the units of fontSize; the caller maps it into the world (world-space
/// text) or onto the screen (canvas texts) with an origin and two axes.
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace boxer {

class QuadBatch;
class TextAtlas;

struct TextLayoutOptions {
  /// Size of one em, in layout units.
  float fontSize = 32;
  /// 0 left, 1 centre, 2 right.
  int alignX = 1;
  /// 0 top, 1 middle, 2 bottom.
  int alignY = 1;
  /// The box the text is aligned in, centred on the origin; zero aligns on the origin itself.
  Vector2 box;
  /// Break lines at spaces to fit box.x.
  bool wrap = false;
  float lineSpacing = 1;
};

/// Width and height the text takes, in layout units.
Vector2 MeasureText(const TextAtlas& atlas, std::string_view utf8, const TextLayoutOptions& o);

/// Emits the glyphs of utf8 into the batch's current item. A layout point
/// (x, y) lands at origin + xAxis * x + yAxis * y.
void EmitText(QuadBatch& batch, const TextAtlas& atlas, std::string_view utf8,
              const TextLayoutOptions& o, Color color, Vector3 origin, Vector3 xAxis,
              Vector3 yAxis);

}  // namespace boxer

/*
 * Turns the canvases' listed items into one batch of screen-space quads, then draws that batch
 * with the quad program. Gather rebuilds the batch from nothing, Upload sends it to the GPU and
 * Draw issues it, in that order. Corners arrive already in target pixels with y upwards, so the
 * projection is a plain pixel-to-clip mapping and the style sizes must be in pixels too.
 */
#include "platform/render/canvas_renderer.h"

#include <GLES3/gl3.h>

#include "platform/render/glyph_emitter.h"
#include "platform/render/gpu_assets.h"
#include "platform/render/render_programs.h"
#include "platform/render/render_view.h"
#include "platform/render/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace boxer {

namespace {

Vector3 V3(Vector2 v) {
  return {v.x, v.y, 0};
}

}  // namespace

void CanvasRenderer::Gather(const UiSystem& ui, GpuAssets& assets) {
  quads_.Clear();
  for (const Ref<Canvas>& ref : ui.canvases()) {
    const Canvas* canvas = ref.Get();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    for (const CanvasItem& item : canvas->items()) AddItem(*canvas, item, assets);
  }
}

void CanvasRenderer::AddItem(const Canvas& canvas, const CanvasItem& item, GpuAssets& assets) {
  Graphic* g = item.graphic.Get();
  if (!g || item.color.a <= 0) return;
  // The toolkit lists corners bottom-left, top-left, top-right, bottom-right.
  const Vector2* k = item.corners;
  // Reorders to bottom-left, bottom-right, top-right, top-left, the winding the glyph quads use as
  // well.
  Vector3 c[4] = {V3(k[0]), V3(k[3]), V3(k[2]), V3(k[1])};
  Vector2 xEdge = k[3] - k[0], yEdge = k[1] - k[0];
  // Measured along the edges rather than from a bounding box, so a rotated element keeps its true
  // size.
  Vector2 half{xEdge.Magnitude() * 0.5f, yEdge.Magnitude() * 0.5f};
  if (auto* image = dynamic_cast<Image*>(g)) {
    const Texture* tex = nullptr;
    if (image->sprite()) {
      tex = assets.TextureAt(image->sprite()->assetPath());
      // A sprite that failed to load draws nothing, whereas an image with no sprite set falls
      // through to a flat shape.
      if (!tex) return;  // logged once by the asset store
    }
    QuadStyle s;
    s.mode = tex ? QuadStyle::Textured : QuadStyle::Flat;
    if (!tex) {
      switch (image->shape()) {
        case Image::Shape::Plain:
          s.kind = QuadStyle::Rectangle;
          break;
        case Image::Shape::Rounded:
          s.kind = QuadStyle::RoundedRectangle;
          break;
        case Image::Shape::Circle:
          s.kind = QuadStyle::Ellipse;
          break;
      }
      // Brings the radius into the same pixels as half: 8 units at a scale factor of 1.5 become
      // 12.
      s.cornerRadius = image->cornerRadius() * canvas.scaleFactor();
    }
    if (image->type() == Image::Type::Filled) {
      s.fillAmount = image->fillAmount();
      s.fillClockwise = image->fillClockwise();
      switch (image->fillMethod()) {
        case Image::FillMethod::Horizontal:
          s.fill = QuadStyle::Horizontal;
          s.fillOrigin = image->fillOrigin();
          break;
        case Image::FillMethod::Vertical:
          s.fill = QuadStyle::Vertical;
          s.fillOrigin = image->fillOrigin();
          break;
        case Image::FillMethod::Radial360:
          s.fill = QuadStyle::Radial;
          s.fillOrigin = 2;  // from the top
          break;
      }
    }
    quads_.BeginItem(tex);
    quads_.Add(c, {0, 0}, {1, 1}, item.color, s, half);
    return;
  }
  if (auto* text = dynamic_cast<Text*>(g)) {
    if (text->text().empty()) return;
    RectTransform* rt = text->rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Font* font = text->font().get();
    const TextAtlas& atlas = assets.AtlasFor(font);
    // Pixels per layout unit along each edge, rotation included: a rect 200 units wide spanning
    // 300 pixels gives an xAxis of length 1.5.
    Vector3 xAxis = V3(xEdge / r.width), yAxis = V3(yEdge / r.height);
    Vector3 origin = c[0] - xAxis * r.x - yAxis * r.y;  // the rect's local origin (its pivot)
    quads_.BeginItem(&atlas.texture());
    const TextLayout& layout = text->layout();
    if (!atlas.isBuiltin() && !layout.lines().empty()) {
      EmitLaidOutText(quads_, atlas, font, layout, text->text(), text->fontSize(), item.color,
                      origin, xAxis, yAxis);
    } else {
      // Without its font the toolkit laid nothing out; lay it out in the built-in font.
      TextLayoutOptions o;
      o.fontSize = text->fontSize();
      int a = static_cast<int>(text->alignment());
      // Alignment counts row by row in threes, so value 5 splits into column 2 and row 1.
      o.alignX = a % 3;
      o.alignY = a / 3;
      o.box = r.size();
      o.wrap = text->wrap();
      o.lineSpacing = text->lineSpacing();
      Vector2 centre = r.center();
      // This path is anchored at the middle of the box, not at the pivot used for laid-out text.
      EmitText(quads_, atlas, text->text(), o, item.color,
               origin + xAxis * centre.x + yAxis * centre.y, xAxis, yAxis);
    }
  }
}

void CanvasRenderer::Draw(const RenderPrograms& programs, unsigned white, int width, int height) {
  if (quads_.quadCount() == 0) return;
  Matrix4x4 proj = OrthographicMatrix(0, float(width), 0, float(height), -1, 1);
  // Without a depth test, submission order alone decides which element covers another.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  programs.quad->Use();
  glUniformMatrix4fv(programs.quadViewProj, 1, GL_FALSE, proj.m);
  glUniform1i(programs.quadTex, 0);
  quads_.Draw(white);
  glDisable(GL_BLEND);
  // Depth writes must come back on, because glClear honours this mask and would otherwise leave a
  // depth buffer uncleared.
  glDepthMask(GL_TRUE);
}

}  // namespace boxer

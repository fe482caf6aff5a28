/*
 * Describes the UI toolkit to a TypeRegistry and plugs its modules into an Engine, as two
 * independent steps that share no state. Enums are entered as name and number pairs, while
 * components describe themselves through their own Register functions.
 */
#include "platform/ui/ui_types.h"

#include "platform/content/asset_cache.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/world_text.h"

namespace boxer {

void RegisterUiTypes(TypeRegistry& r) {
  // The numbers run row by row from the top, three to a row, so value / 3 gives the row and value
  // % 3 the column. WorldText::layout depends on this: 5 is row 1, column 2, which is MiddleRight.
  RegisterEnum<TextAlignment>(r, "TextAlignment",
                              {{"UpperLeft", 0},
                               {"UpperCenter", 1},
                               {"UpperRight", 2},
                               {"MiddleLeft", 3},
                               {"MiddleCenter", 4},
                               {"MiddleRight", 5},
                               {"LowerLeft", 6},
                               {"LowerCenter", 7},
                               {"LowerRight", 8}});
  RegisterEnum<Image::Shape>(r, "ImageShape", {{"Plain", 0}, {"Rounded", 1}, {"Circle", 2}});
  RegisterEnum<Image::Type>(r, "ImageType", {{"Simple", 0}, {"Filled", 1}});
  RegisterEnum<Image::FillMethod>(r, "FillMethod",
                                  {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
  RegisterEnum<Slider::Direction>(
      r, "SliderDirection",
      {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

  RectTransform::Register(r);
  Canvas::Register(r);
  CanvasScaler::Register(r);
  CanvasGroup::Register(r);
  Graphic::Register(r);
  Image::Register(r);
  Text::Register(r);
  WorldText::Register(r);
  Slider::Register(r);
}

void InstallUi(Engine& engine) {
  engine.System<InputSystem>();
  engine.System<UiSystem>();
  engine.System<EventSystem>();
  // The one cache is kept in hand because both the font and the sprite loaders have to be
  // registered with it.
  AssetCache& cache = engine.System<AssetCache>();
  Font::RegisterLoader(cache);
  Sprite::RegisterLoaders(cache);
}

}  // namespace boxer

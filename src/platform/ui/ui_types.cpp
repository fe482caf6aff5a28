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

  // Anchors and pivot come before the anchored position so a copy places
  // itself against the right reference point.
  RegisterComponent<RectTransform, Transform>(r, "RectTransform")
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition,
                &RectTransform::SetAnchoredPosition);
  RegisterComponent<Canvas>(r, "Canvas").Field("sortingOrder", &Canvas::sortingOrder_);
  RegisterComponent<CanvasScaler>(r, "CanvasScaler")
      .Property("referenceResolution", &CanvasScaler::referenceResolution,
                &CanvasScaler::SetReferenceResolution)
      .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
                &CanvasScaler::SetMatchWidthOrHeight);
  RegisterComponent<CanvasGroup>(r, "CanvasGroup")
      .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                &CanvasGroup::SetIgnoreParentGroups);
  RegisterComponent<Graphic>(r, "Graphic")
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
  RegisterComponent<Image, Graphic>(r, "Image")
      .Property("sprite", &Image::sprite, &Image::SetSprite)
      .Property("shape", &Image::shape, &Image::SetShape)
      .Property("cornerRadius", &Image::cornerRadius, &Image::SetCornerRadius)
      // "type" names the component itself in content files.
      .Property("imageType", &Image::type, &Image::SetType)
      .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
      .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise);
  RegisterComponent<Text, Graphic>(r, "Text")
      .Property("text", &Text::text, &Text::SetText)
      .Property("font", &Text::font, &Text::SetFont)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("alignment", &Text::alignment, &Text::SetAlignment)
      .Property("wrap", &Text::wrap, &Text::SetWrap)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing);
  RegisterComponent<WorldText>(r, "WorldText")
      .Property("text", &WorldText::text, &WorldText::SetText)
      .Property("font", &WorldText::font, &WorldText::SetFont)
      .Property("characterSize", &WorldText::characterSize, &WorldText::SetCharacterSize)
      .Property("color", &WorldText::color, &WorldText::SetColor)
      .Property("alignment", &WorldText::alignment, &WorldText::SetAlignment);
  RegisterComponent<Slider>(r, "Slider")
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("interactable", &Slider::interactable_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

void InstallUi(Engine& engine) {
  engine.System<InputSystem>();
  engine.System<UiSystem>();
  engine.System<EventSystem>();
  AssetCache& cache = engine.System<AssetCache>();
  Font::RegisterLoader(cache);
  Sprite::RegisterLoaders(cache);
}

}  // namespace boxer

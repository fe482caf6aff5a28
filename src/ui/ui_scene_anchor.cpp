/*
 * Places the element from its target on every Update, or when UpdatePos is called by its
 * registered name. If the target, the game screen or the layout transform is missing, the element
 * stays where it was.
 */
#include "ui/ui_scene_anchor.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_game.h"

namespace boxer {

RectTransform* UISceneAnchor::GetRectTransform() {
  if (!rectTransform_)
    rectTransform_ = Ref<RectTransform>(dynamic_cast<RectTransform*>(&transform()));
  return rectTransform_.Get();
}

void UISceneAnchor::Update() {
  if (target) UpdatePos();
}

void UISceneAnchor::UpdatePos() {
  Transform* t = target.Get();
  UIGame* game = UIGame::instance.Get();
  if (!t || !game) return;
  // sceneOffset is added in world space before the conversion, uiOffset on the canvas after it, so
  // uiOffset is not scaled by the camera's distance.
  uiPos_ = game->WorldToCanvas(t->position() + sceneOffset) + uiOffset;
  if (RectTransform* rt = GetRectTransform()) rt->SetAnchoredPosition(uiPos_);
}

void UISceneAnchor::Register(TypeRegistry& r) {
  RegisterComponent<UISceneAnchor>(r, "UISceneAnchor")
      .Field("target", &UISceneAnchor::target)
      .Field("sceneOffset", &UISceneAnchor::sceneOffset)
      .Field("uiOffset", &UISceneAnchor::uiOffset)
      .Method("UpdatePos", &UISceneAnchor::UpdatePos);
}

}  // namespace boxer

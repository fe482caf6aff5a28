/*
 * Start keeps the label's own colour, then every LateUpdate writes it back with its alpha scaled
 * for the current camera position. Without a label or a camera the colour is left alone.
 */
#include "ui/ui_world_label_fade.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/ui/world_text.h"
#include "run/camera_manager.h"

namespace boxer {

void UIWorldLabelFade::Start() {
  text_ = Ref<WorldText>(GetComponent<WorldText>());
  if (WorldText* t = text_.Get()) color_ = t->color();
  LateUpdate();  // a label that starts asleep is faded out before its first frame
}

void UIWorldLabelFade::LateUpdate() {
  WorldText* t = text_.Get();
  CameraManager* rig = CameraManager::instance.Get();
  Camera* cam = rig ? rig->main.Get() : nullptr;
  if (!t || !cam) return;
  const Vector3 at = transform().position();
  const float d = (at - cam->transform().position()).Magnitude();
  // With the default distances a label 22 m away gets (30 - 22) / (30 - 14) = 0.5. If farDistance
  // is not beyond nearDistance there is no fade, which also avoids a division by zero.
  float alpha = farDistance > nearDistance
                    ? std::clamp((farDistance - d) / (farDistance - nearDistance), 0.0f, 1.0f)
                    : 1.0f;
  // viewport y runs from 0 at the bottom to 1 at the top
  if (cam->WorldToViewportPoint(at).y > 1.0f - hudBand) alpha = 0;
  // Starts from the stored colour, since scaling the label's current one would multiply the fade
  // again each frame.
  Color c = color_;
  c.a *= alpha;
  t->SetColor(c);
}

void UIWorldLabelFade::Register(TypeRegistry& r) {
  RegisterComponent<UIWorldLabelFade>(r, "UIWorldLabelFade")
      .Field("nearDistance", &UIWorldLabelFade::nearDistance)
      .Field("farDistance", &UIWorldLabelFade::farDistance)
      .Field("hudBand", &UIWorldLabelFade::hudBand);
}

}  // namespace boxer

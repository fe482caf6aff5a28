/*
 * Lists an enabled settings component in the render registry so the renderer can find it, and
 * describes its fields to the type registry. OnEnable and OnDisable work as a pair through
 * drawIndex_.
 */
#include "platform/render/render_settings.h"

#include "platform/content/reflect.h"
#include "platform/render/render_registry.h"

namespace boxer {

void RenderSettings::OnEnable() {
  RenderRegistry::Current().Add(*this, RenderRegistry::Kind::Settings, drawIndex_);
}

void RenderSettings::OnDisable() {
  // Current() would make a registry if none existed, so an unlisted component does not ask for it.
  if (drawIndex_ >= 0) RenderRegistry::Current().Remove(drawIndex_);
}

void RenderSettings::Register(TypeRegistry& r) {
  RegisterRecord<SceneLook>(r, "SceneLook")
      .Field("background", &SceneLook::background)
      .Field("ambient", &SceneLook::ambient)
      .Field("fog", &SceneLook::fog)
      .Field("fogColor", &SceneLook::fogColor)
      .Field("fogStart", &SceneLook::fogStart)
      .Field("fogEnd", &SceneLook::fogEnd)
      .Field("shadowDistance", &SceneLook::shadowDistance)
      .Field("shadowStrength", &SceneLook::shadowStrength);
  RegisterComponent<RenderSettings>(r, "RenderSettings").Field("look", &RenderSettings::look);
}

}  // namespace boxer

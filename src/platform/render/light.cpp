#include "platform/render/light.h"

#include "platform/content/reflect.h"
#include "platform/render/render_registry.h"

namespace boxer {

void Light::OnEnable() {
  RenderRegistry::Current().Add(*this, RenderRegistry::Kind::Light, drawIndex_);
}

void Light::OnDisable() {
  if (drawIndex_ >= 0) RenderRegistry::Current().Remove(drawIndex_);
}

void Light::Register(TypeRegistry& r) {
  RegisterEnum<LightType>(r, "LightType", {{"Directional", 0}, {"Point", 1}});
  // "type" names the component itself in content files, so content sets the kind as lightType.
  RegisterComponent<Light>(r, "Light")
      .Field("type", &Light::type)
      .Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("castShadows", &Light::castShadows);
}

}  // namespace boxer

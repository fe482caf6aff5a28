#include "platform/render/light.h"

#include "platform/content/reflect.h"

namespace boxer {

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

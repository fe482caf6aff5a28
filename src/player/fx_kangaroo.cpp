#include "player/fx_kangaroo.h"

#include <algorithm>
#include <cmath>

#include "platform/content/reflect.h"
#include "platform/core/transform.h"

namespace boxer {

namespace {
float Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void FXKangaroo::SetStrongness(float value) {
  strongness = std::clamp(value, 0.0f, 1.0f);
  for (const BoneConfig& c : boneConfigs) {
    float s;
    if (c.weight >= 0) {
      s = Lerp(1, maxValue, c.weight * strongness);
    } else {
      float k = std::clamp(1 / std::fabs(c.weight), 0.0f, 1.0f);
      s = Lerp(1, k, strongness);
    }
    if (Transform* bone = c.bone.Get())
      bone->SetLocalScale({Lerp(1, s, c.x), Lerp(1, s, c.y), Lerp(1, s, c.z)});
  }
}

void FXKangaroo::SetMaxValue(float value) {
  maxValue = value;
  SetStrongness(strongness);
}

void FXKangaroo::Register(TypeRegistry& r) {
  RegisterRecord<BoneConfig>(r, "BoneConfig")
      .Field("bone", &BoneConfig::bone)
      .Field("weight", &BoneConfig::weight)
      .Field("x", &BoneConfig::x)
      .Field("y", &BoneConfig::y)
      .Field("z", &BoneConfig::z);
  RegisterComponent<FXKangaroo>(r, "FXKangaroo")
      .Field("maxValue", &FXKangaroo::maxValue)
      .Field("boneConfigs", &FXKangaroo::boneConfigs)
      .Method("SetStrongness", &FXKangaroo::SetStrongness)
      .Method("SetMaxValue", &FXKangaroo::SetMaxValue);
}

}  // namespace boxer

/*
 * Turns one strength value into bone scales. SetStrongness does the scaling and SetMaxValue reruns
 * it, while Register wraps both property readers so that values read from content are applied
 * again after references resolve.
 */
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
    // With weight 2, maxValue 3 and strength 0.25 the blend is 0.5 and s is 2. A weight above 1
    // reaches maxValue before full strength.
    if (c.weight >= 0) {
      s = Lerp(1, maxValue, c.weight * strongness);
    } else {
      // Weight -2 gives k = 0.5, so strength 0.5 scales to 0.75. Between -1 and 0 the clamp holds
      // k at 1 and the bone keeps its size.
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

namespace {
// The setters rescale the bones, whose references resolve only once the whole
// file is read, so a value set in content is applied to them again then.
void RescaleOnceResolved(FieldInfo& f) {
  // The old reader is captured before being replaced, and its failure is passed on without
  // scheduling a rescale.
  f.read = [read = f.read](void* self, const JsonValue& v, ReadContext& ctx) {
    if (!read(self, v, ctx)) return false;
    auto* fx = static_cast<FXKangaroo*>(self);
    ctx.AfterResolve([fx] { fx->SetStrongness(fx->Strongness()); });
    return true;
  };
}
}  // namespace

void FXKangaroo::Register(TypeRegistry& r) {
  RegisterRecord<BoneConfig>(r, "BoneConfig")
      .Field("bone", &BoneConfig::bone)
      .Field("weight", &BoneConfig::weight)
      .Field("x", &BoneConfig::x)
      .Field("y", &BoneConfig::y)
      .Field("z", &BoneConfig::z);
  auto b = RegisterComponent<FXKangaroo>(r, "FXKangaroo")
               .Field("maxValue", &FXKangaroo::maxValue)
               .Field("boneConfigs", &FXKangaroo::boneConfigs);
  b.Property("Strongness", &FXKangaroo::Strongness, &FXKangaroo::SetStrongness);
  // back() is the property just added, so this must directly follow its Property call.
  RescaleOnceResolved(b.info().fields.back());
  b.Property("MaxValue", &FXKangaroo::MaxValue, &FXKangaroo::SetMaxValue);
  RescaleOnceResolved(b.info().fields.back());
  b.Method("SetStrongness", &FXKangaroo::SetStrongness)
      .Method("SetMaxValue", &FXKangaroo::SetMaxValue);
}

}  // namespace boxer

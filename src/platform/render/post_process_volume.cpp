/*
 * Registers the volume component with its blend weight as a field content can set.
 */
#include "platform/render/post_process_volume.h"

#include "platform/content/reflect.h"

namespace boxer {

void PostProcessVolume::Register(TypeRegistry& r) {
  RegisterComponent<PostProcessVolume>(r, "PostProcessVolume")
      .Field("weight", &PostProcessVolume::weight);
}

}  // namespace boxer

#include "platform/render/outline.h"

#include "platform/content/reflect.h"

namespace boxer {

void Outline::Register(TypeRegistry& r) {
  if (r.Find<Outline>()) return;
  RegisterComponent<Outline>(r, "Outline").Field("width", &Outline::width);
}

}  // namespace boxer

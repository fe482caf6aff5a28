/*
 * Makes the outline's width a field that content can set.
 */
#include "platform/render/outline.h"

#include "platform/content/reflect.h"

namespace boxer {

void Outline::Register(TypeRegistry& r) {
  RegisterComponent<Outline>(r, "Outline").Field("width", &Outline::width);
}

}  // namespace boxer

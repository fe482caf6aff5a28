/*
 * Makes the component and its weight known by name to the type registry.
 */
#include "platform/render/constraint_rig.h"

#include "platform/content/reflect.h"

namespace boxer {

void ConstraintRig::Register(TypeRegistry& r) {
  RegisterComponent<ConstraintRig>(r, "ConstraintRig").Field("weight", &ConstraintRig::weight);
}

}  // namespace boxer

/*
 * Registers the component under its type name with one field, the animator reference.
 */
#include "fx/fx_character.h"

#include "platform/anim/animator.h"
#include "platform/content/reflect.h"

namespace boxer {

void FXCharacter::Register(TypeRegistry& r) {
  RegisterComponent<FXCharacter>(r, "FXCharacter").Field("animator", &FXCharacter::animator);
}

}  // namespace boxer

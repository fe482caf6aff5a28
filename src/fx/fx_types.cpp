/*
 * Hands one registry to each effect component's own Register, so adding a component means adding
 * its call here.
 */
#include "fx/fx_types.h"

#include "fx/fx_character.h"
#include "fx/fx_explosion.h"
#include "fx/fx_line_renderer_circle.h"
#include "fx/fx_ragdoll.h"
#include "fx/fx_utils.h"

namespace boxer {

void RegisterFxTypes(TypeRegistry& r) {
  FXUtils::Register(r);
  FXLineRendererCircle::Register(r);
  FXRagdoll::Register(r);
  FXExplosion::Register(r);
  FXCharacter::Register(r);
}

}  // namespace boxer

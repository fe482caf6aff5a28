#pragma once
namespace boxer {

class TypeRegistry;

/// Registers the effect components (FXUtils, FXRagdoll, FXExplosion,
/// FXCharacter, FXLineRendererCircle) with their fields and operations.
void RegisterFxTypes(TypeRegistry& r);

}  // namespace boxer

#pragma once

namespace boxer {

class TypeRegistry;

/// Registers the physics components, enums and assets with their content fields.
void RegisterPhysicsTypes(TypeRegistry& r);

}  // namespace boxer

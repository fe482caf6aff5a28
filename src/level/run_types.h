#pragma once
namespace boxer {
class TypeRegistry;
/// Registers the run's level components: the level controller and the launch marker.
void RegisterRunTypes(TypeRegistry& r);
}  // namespace boxer

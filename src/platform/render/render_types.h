#pragma once
namespace boxer {

class TypeRegistry;

/// Registers the render module's components, assets, records and enums.
void RegisterRenderTypes(TypeRegistry& r);

}  // namespace boxer

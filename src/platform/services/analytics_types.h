#pragma once
namespace boxer {
class TypeRegistry;
/// Registers the analytics runtime component and the enums the services use.
void RegisterAnalyticsTypes(TypeRegistry& r);
}  // namespace boxer

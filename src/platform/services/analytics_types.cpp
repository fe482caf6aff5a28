/*
 * Hands the registry on to AttributionRuntime, which registers its own component type.
 */
#include "platform/services/analytics_types.h"

#include "platform/content/reflect.h"
#include "platform/services/attribution_sdk.h"

namespace boxer {

void RegisterAnalyticsTypes(TypeRegistry& r) {
  AttributionRuntime::Register(r);
}

}  // namespace boxer

#pragma once
namespace boxer {
class TypeRegistry;
/// Registers the walls, the wall contacts and the boss's landing and pacing components.
void RegisterObstacleTypes(TypeRegistry& r);
}  // namespace boxer

#pragma once
namespace boxer {
class TypeRegistry;
/// Registers Camera, VirtualCamera, CameraBrain and ImpulseSource with their fields.
void RegisterCameraTypes(TypeRegistry& r);
}  // namespace boxer

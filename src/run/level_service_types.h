#pragma once
namespace boxer {

class TypeRegistry;

/// Registers HapticKind, GlobalData, TemplateCategory, DataManager,
/// HapticManager, CameraInfo and CameraManager. The camera types must be
/// registered first.
void RegisterLevelServiceTypes(TypeRegistry& r);

}  // namespace boxer

#pragma once
namespace boxer {
class Engine;
class TypeRegistry;
/// Registers the toolkit's components and enums with their fields.
void RegisterUiTypes(TypeRegistry& r);
/// Joins the input, toolkit and event-system modules to the engine and
/// registers the font and image loaders. Call once at start-up, outside a frame.
void InstallUi(Engine& engine);
}  // namespace boxer

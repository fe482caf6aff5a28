#pragma once
namespace boxer {
class TypeRegistry;
/// Registers the player's components (motion, steering, contacts, strength display).
void RegisterPlayerTypes(TypeRegistry& r);
}  // namespace boxer

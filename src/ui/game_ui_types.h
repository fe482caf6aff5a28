#pragma once
namespace boxer {

class TypeRegistry;

/// Registers the screens and HUD: pages, the screen root, buttons, click
/// feedback, HUD pop-ups, pop-tips and HUD widgets, with every field and the
/// operations content binds. The toolkit, tween, audio and level service
/// types must be registered first.
void RegisterGameUiTypes(TypeRegistry& r);

}  // namespace boxer

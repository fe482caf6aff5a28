#pragma once
namespace boxer {

class TypeRegistry;

/// Registers EaseKind, the eleven tween components (every field and the
/// operations content may bind) and the outline and post-processing targets.
void RegisterTweenTypes(TypeRegistry& r);

}  // namespace boxer

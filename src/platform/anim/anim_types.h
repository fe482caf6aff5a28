#pragma once

namespace boxer {

class TypeRegistry;

/// Registers Animator, AnimatorController and AnimationClip with their content fields.
void RegisterAnimTypes(TypeRegistry& r);

}  // namespace boxer

#pragma once
/// The renderer's own GLSL ES 3.00 programs, compiled at start-up:
/// lit meshes (instanced; "Unlit" materials are a flag of the same program so
/// both batch together), the shadow-map depth pass, and the quad program that
/// draws sprites, particles, lines, text and every canvas element.
namespace boxer {

namespace BuiltinShaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace BuiltinShaders

}  // namespace boxer
